#include <ozm_base/Preference.h>

#include "NativePathOf.h"

#include <base/File.h>
#include <base/FileManager.h>
#include <base/Loader.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/ParsedNode.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace ozm_base {

void Preference::Set(const char* key, const char* value)
{
    m_Values.insert_or_assign(oxa::BasicString(key ? key : ""), oxa::BasicString(value ? value : ""));
}

const char* Preference::Get(const char* key, const char* defaultValue) const
{
    const auto found = m_Values.find(std::string_view(key ? key : ""));
    return found == m_Values.end() ? defaultValue : found->second.c_str();
}

bool Preference::IsKeyExists(const char* key) const
{
    return m_Values.find(std::string_view(key ? key : "")) != m_Values.end();
}

bool Preference::IsSectionExists(const char* section) const
{
    const std::string_view prefix(section ? section : "");
    const auto first = m_Values.lower_bound(prefix);
    return first != m_Values.end() && first->first.compare(0, prefix.size(), prefix.data(), prefix.size()) == 0;
}

void Preference::GetKeyInSection(const char* section, oxa::Vector<oxa::BasicString>& keys) const
{
    const std::string_view prefix(section ? section : "");
    for (auto it = m_Values.lower_bound(prefix); it != m_Values.end(); ++it) {
        const std::string_view key(it->first);
        if (key.substr(0, prefix.size()) != prefix)
            break;
        if (key.size() > prefix.size() + 1 && key[prefix.size()] == '.' &&
            key.find('.', prefix.size() + 1) == std::string_view::npos)
            keys.push_back(it->first);
    }
}

void Preference::DebugDump() const
{
    for (const auto& entry : m_Values)
        (void)entry;
}

bool Preference::ReadFromFile(const char* path)
{
    if (!path)
        return false;
    try {
        return NativeReadFromFile(path) || ReadFromLDTFile(path);
    } catch (const std::bad_alloc&) {
        // Out of memory (the allocator has reported it): the keys read so far
        // stay, and the file counts as not read.
        return false;
    }
}

uint32_t Preference::ReadFromCommandLine(int argc, const char* const* argv)
{
    uint32_t count = 0;
    for (int i = 0; i < argc; ++i) {
        const char* argument = argv[i];
        const char* equals = argument ? std::strchr(argument, '=') : nullptr;
        if (!equals || equals == argument)
            continue;
        Set(oxa::BasicString(argument, equals).c_str(), equals + 1);
        ++count;
    }
    return count;
}

void Preference::ReadIniText(std::string_view text)
{
    // The same rules as the system's private-profile reader: section names
    // in brackets, each line of a section "key=value" split at its first
    // "=", blanks around names and values dropped, comment lines skipped.
    auto trim = [](std::string_view s) {
        const size_t first = s.find_first_not_of(" \t");
        if (first == std::string_view::npos)
            return std::string_view();
        return s.substr(first, s.find_last_not_of(" \t") - first + 1);
    };
    oxa::BasicString section;
    bool inSection = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = trim(line);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            section.assign(trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1)));
            inSection = true;
            continue;
        }
        if (!inSection)
            continue;
        const size_t equals = line.find('=');
        oxa::BasicString key(section);
        key += '.';
        key.append(equals == std::string_view::npos ? line : trim(line.substr(0, equals)));
        if (key.size() > 255)
            key.resize(255); // keys are kept in 256-byte buffers
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : trim(line.substr(equals + 1));
        Set(key.c_str(), oxa::BasicString(value).c_str());
    }
}

bool Preference::NativeReadFromFile(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    if (!dot || dot == path || std::strcmp(dot, ".ini") != 0)
        return false;
    // A missing or empty ".ini" file still counts as read.
    oxa::FileManager& files = oxa::FileManager::Instance();
    if (!files.FileExists(path))
        return true;
    std::unique_ptr<oxa::File> file(files.OpenFile(path, oxa::File::ReadAccess | oxa::File::OpenExisting));
    oxa::BasicString text;
    char chunk[4096];
    for (uint32_t read; (read = file->Read(chunk, sizeof(chunk))) != 0;)
        text.append(chunk, read);
    ReadIniText(text);
    return true;
}

bool Preference::ReadFromLDTFile(const char* path)
{
    if (!oxa::FileManager::Instance().FileExists(path))
        return false;
    struct Release {
        void operator()(oxa::ParsedFile* file) const { oxa::Loader::ReleaseCachedFiles(file); }
    };
    const std::unique_ptr<oxa::ParsedFile, Release> parsed(oxa::Loader::GetFile(path));
    if (!parsed)
        return false;
    ReadFromLDTSection(oxa::BasicString(), *parsed);
    return true;
}

void Preference::ReadFromLDTSection(const oxa::BasicString& prefix, const oxa::ParsedRoot& node)
{
    // Walked with an explicit stack and one key that grows and shrinks with
    // the nesting, so the cost is the size of the tree, not depth times
    // depth.
    struct Level {
        const oxa::ParsedRoot* root;
        oxa::ParsedRoot::Iterator next;
        size_t keyLength; // the key's length without this level's children
    };
    oxa::BasicString key(prefix);
    oxa::Vector<Level> levels;
    levels.push_back(Level{&node, node.GetBegin(), key.size()});
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.root->GetEnd()) {
            levels.pop_back();
            continue;
        }
        const oxa::ParsedNode* child = *level.next++;
        key.resize(level.keyLength);
        if (!key.empty())
            key += '.';
        key += child->GetIdentifier() ? child->GetIdentifier() : "";
        if (child->GetType() == oxa::ParsedNode::kEntry) {
            const auto* entry = static_cast<const oxa::ParsedEntry*>(child);
            const char* value = entry->GetParameterCount() > 0 ? entry->GetParameter(0) : nullptr;
            Set(key.c_str(), value ? value : "");
        } else if (child->GetType() == oxa::ParsedNode::kSection) {
            const auto* section = static_cast<const oxa::ParsedRoot*>(child);
            levels.push_back(Level{section, section->GetBegin(), key.size()});
        }
    }
}

void Preference::MakeCompatibleVirtualPath(char* buffer)
{
    for (char* up; (up = std::strstr(buffer, "/..")) != nullptr;) {
        // Cut the text before "/.." at its last "/" (one at the very start
        // does not count), then append what follows the "/..".
        oxa::BasicString before(buffer, up);
        const size_t slash = before.rfind('/');
        before.resize(slash == oxa::BasicString::npos || slash == 0 ? 0 : slash);
        before += up + 3;
        std::memcpy(buffer, before.c_str(), before.size() + 1);
    }
}

void Preference::FormatPathStringForBase(char* buffer)
{
    if (!buffer)
        return;
    if (buffer[0] == '/') {
        const oxa::BasicString native = NativePathOf(buffer);
        std::snprintf(buffer, kPathSize, "%s", native.c_str());
    }
    MakeCompatibleVirtualPath(buffer);
}

} // namespace ozm_base
