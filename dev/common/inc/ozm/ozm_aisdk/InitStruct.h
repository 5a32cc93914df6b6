#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/CStringUtil.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace oxa {
class ParsedFile;
class Vector2;
class Vector3;
} // namespace oxa

namespace ai {

// The reader of a logic object's init file: a ".dsc" text with one entry per
// member, `key(type, value...)`, in exactly the order in which the object
// reads its members. Every read takes the entry at the cursor, matched or
// not; a key that differs gives the member its default. There is no search:
// one missing or extra entry gives every later member its default.
//
// A key is the pushed scope names, each followed by ".", then the member's
// name; keys and joined values are cut at 1023 characters (a cut key matches
// nothing). A missing file is no error: every member takes its default.
class InitStruct {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    static constexpr uint32_t kTextSize = 1024;

    // Opens the file if a mounted drive has it; null gives an empty reader.
    explicit InitStruct(const char* path);
    ~InitStruct();
    InitStruct(const InitStruct&) = delete;
    InitStruct& operator=(const InitStruct&) = delete;

    // Reads one member: the value of the entry at the cursor when its key
    // matches, `fallback` otherwise.
    // The member's type decides: the default converts to it.
    template <class T>
    void ReadMember(const char* name, T& member, const std::type_identity_t<T>& fallback)
    {
        oxa::BasicString key;
        if (const char* value = TakeValue(name, key))
            ReadValue(key.c_str(), value, member, fallback);
        else
            member = fallback;
    }

    // The name is copied: a temporary may be pushed.
    void PushScope(const char* name) { m_Scopes.emplace_back(name ? name : ""); }
    void PopScope()
    {
        if (!m_Scopes.empty())
            m_Scopes.pop_back();
    }

    // Reads a list: "<name>.size", then each element's own entries under the
    // scopes <name> and "item[i]" (the element's Serialize(InitStruct&)). A
    // size of 0 leaves the list as it was; a size beyond the entries left in
    // the file is cut to their number, with a warning.
    template <class List>
    void ReadList(const char* name, List& list)
    {
        PushScope(name);
        uint32_t size = 0;
        ReadMember("size", size, 0u);
        if (size != 0) {
            size = ClampCount(size);
            list.resize(size);
            for (uint32_t i = 0; i < size; ++i) {
                PushItemScope(i);
                list[i].Serialize(*this);
                PopScope();
            }
        }
        PopScope();
    }

    // The top-level entries not read yet.
    uint32_t GetEntriesLeft() const;
    // A count read from the file, cut (with a warning) to the entries left:
    // each counted element takes at least one entry.
    uint32_t ClampCount(uint32_t count) const;
    bool HasFile() const { return m_File != nullptr; }

    // Test hook: told every key asked for, in order, and whether the entry
    // at the cursor matched it. Empty by default.
    using KeyHook = std::function<void(const char* key, bool matched)>;
    static void SetKeyHook(KeyHook hook);

private:
    // The value text of the entry at the cursor when its identifier is the
    // key of `name` (the key is left in `key`); null when the member takes
    // its default. The cursor moves past the entry either way.
    const char* TakeValue(const char* name, oxa::BasicString& key);
    void PushItemScope(uint32_t index);

    template <class T>
    static void ReadValue(const char*, const char* value, T& member, const T&)
    {
        ozm_base::CStringUtil::ToType(value, member);
    }
    static void ReadValue(const char* key, const char* value, ResPtr& member, const ResPtr& fallback);
    static void ReadValue(const char* key, const char* value, oxa::Vector2& member, const oxa::Vector2& fallback);
    static void ReadValue(const char* key, const char* value, oxa::Vector3& member, const oxa::Vector3& fallback);

    oxa::ParsedFile* m_File = nullptr;
    uint32_t m_Cursor = 0;
    oxa::Vector<oxa::BasicString> m_Scopes;
    oxa::BasicString m_Value;
};

// One key a logic object asked its init file for, and whether the file's
// entry at that place had it.
struct InitKeyRead {
    oxa::BasicString key;
    bool matched = false;
};

// The keys a new logic object of the class asks the init file at `path`
// for, in the order it reads them (a check of a world's init files, which
// the engine reads entry by entry without a word for an entry it skips);
// false, with nothing read, when no class of the name is registered or no
// mounted drive has the file. The
// object is made and read only, never activated.
bool ReadInitKeys(const char* className, const char* path, oxa::Vector<InitKeyRead>& keys);

// Reads N handles as the entries "<name>[0]" to "<name>[N-1]", each a
// resource name with the one default.
template <size_t N>
void InitStructReadArray(InitStruct& init, const char* name, ResPtr (&handles)[N], const char* fallback)
{
    const oxa::BasicString base(name ? name : "");
    const oxa::BasicString defaultName(fallback ? fallback : "");
    for (size_t i = 0; i < N; ++i) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "[%zu]", i);
        oxa::BasicString text;
        init.ReadMember((base + suffix).c_str(), text, defaultName);
        handles[i] = text;
    }
}

} // namespace ai
