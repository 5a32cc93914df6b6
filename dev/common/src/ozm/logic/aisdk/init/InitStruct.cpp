/*
 * Reads the members of a struct from an init file, strictly in the file's order. TakeValue builds
 * the full key from the pushed scopes and the member's name, compares it with the entry at the
 * cursor and returns the entry's text, or null when it has none to give; a ReadValue overload
 * converts such a text. The cursor moves on even when the key differs, so members must be asked
 * for in the order of the entries. The key hook is shared by all readers and hears of each key
 * asked for.
 */
#include <ozm_aisdk/InitStruct.h>

#include <ozm_aisdk/Warning.h>

#include <ozm_base/CStringUtil.h>

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/Loader.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ai {

namespace {

InitStruct::KeyHook& Hook()
{
    static InitStruct::KeyHook hook;
    return hook;
}

// Appends as much of `text` as the 1024-byte buffer of the reader still
// takes (1023 characters in all); false when some of it was cut.
bool AppendCut(oxa::BasicString& out, const char* text)
{
    // The inner min keeps the unsigned subtraction from wrapping for a text already past the
    // limit. With 1020 characters in out and 5 in text, room is 3: three are appended and the
    // result is false.
    const size_t room = InitStruct::kTextSize - 1 - std::min<size_t>(out.size(), InitStruct::kTextSize - 1);
    const size_t length = std::strlen(text);
    out.append(text, std::min(room, length));
    return length <= room;
}

// The number of "," separated parts of a vector's text.
uint32_t PartCount(const char* text)
{
    return 1 + static_cast<uint32_t>(std::count(text, text + std::strlen(text), ','));
}

} // namespace

InitStruct::InitStruct(const char* path)
{
    oxa::FileManager* files = oxa::FileManager::GetSingletonInstance();
    if (!path || !files || !files->FileExists(path))
        return;
    try {
        m_File = oxa::Loader::GetFile(path);
    } catch (const oxa::Exception& error) {
        // A file that cannot be read is as good as none: every default.
        AI_WARNING("The init file \"%s\" cannot be read (%s); its defaults are used.", path, error.GetReason());
        m_File = nullptr;
    }
}

InitStruct::~InitStruct()
{
    if (m_File)
        oxa::Loader::ReleaseCachedFiles(m_File);
}

void InitStruct::SetKeyHook(KeyHook hook)
{
    Hook() = std::move(hook);
}

uint32_t InitStruct::GetEntriesLeft() const
{
    const uint32_t count = m_File ? m_File->GetChildCount() : 0;
    return count > m_Cursor ? count - m_Cursor : 0;
}

uint32_t InitStruct::ClampCount(uint32_t count) const
{
    const uint32_t left = GetEntriesLeft();
    if (count <= left)
        return count;
    AI_WARNING("An init file gives a count of %u where only %u entries are left; %u are read.", count, left, left);
    return left;
}

void InitStruct::PushItemScope(uint32_t index)
{
    char scope[kTextSize];
    std::snprintf(scope, sizeof scope, "item[%u]", index);
    PushScope(scope);
}

const char* InitStruct::TakeValue(const char* name, oxa::BasicString& key)
{
    bool whole = true;
    // The append stands left of the && so that it runs even after an earlier cut. Scope "item[2]"
    // and name "speed" give the key "item[2].speed".
    for (const oxa::BasicString& scope : m_Scopes) {
        whole = AppendCut(key, scope.c_str()) && whole;
        whole = AppendCut(key, ".") && whole;
    }
    whole = AppendCut(key, name ? name : "") && whole;

    const oxa::ParsedNode* node = m_File && m_Cursor < m_File->GetChildCount() ? m_File->GetChild(m_Cursor) : nullptr;
    if (!node) {
        if (Hook())
            Hook()(key.c_str(), false);
        return nullptr;
    }
    ++m_Cursor;
    const char* identifier = node->GetIdentifier();
    // A cut key names no member: it matches nothing.
    const bool matched = whole && node->GetType() == oxa::ParsedNode::kEntry && identifier && key == identifier;
    if (Hook())
        Hook()(key.c_str(), matched);
    if (!matched)
        return nullptr;

    const auto* entry = static_cast<const oxa::ParsedEntry*>(node);
    const uint32_t count = entry->GetParameterCount();
    m_Value.clear();
    // A single value is copied whole, uncut. Several are joined from index 1 on: 1, 2 and 3 become
    // "1,2,3", the form the vector overloads expect.
    if (count == 2) {
        m_Value = entry->GetParameter(1) ? entry->GetParameter(1) : "";
    } else {
        for (uint32_t i = 1; i < count; ++i) {
            if (i > 1)
                AppendCut(m_Value, ",");
            const char* parameter = entry->GetParameter(i);
            AppendCut(m_Value, parameter ? parameter : "");
        }
    }
    // Points into m_Value, which the next matching TakeValue overwrites.
    return m_Value.c_str();
}

void InitStruct::ReadValue(const char*, const char* value, ResPtr& member, const ResPtr&)
{
    // Binds by name only; the resource is searched for when the handle is first used, so the
    // fallback plays no part here.
    member = value;
}

void InitStruct::ReadValue(const char* key, const char* value, oxa::Vector2& member, const oxa::Vector2& fallback)
{
    // "1" has one part and falls back, "1,2" passes. Commas alone are counted, not whether the
    // parts are numbers.
    if (PartCount(value) < 2) {
        AI_WARNING("The init entry \"%s\" gives \"%s\", not the two parts of a vector; the default is used.", key,
                   value);
        member = fallback;
        return;
    }
    ozm_base::CStringUtil::ToType(value, member);
}

void InitStruct::ReadValue(const char* key, const char* value, oxa::Vector3& member, const oxa::Vector3& fallback)
{
    if (PartCount(value) < 3) {
        AI_WARNING("The init entry \"%s\" gives \"%s\", not the three parts of a vector; the default is used.", key,
                   value);
        member = fallback;
        return;
    }
    ozm_base::CStringUtil::ToType(value, member);
}

} // namespace ai
