#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <string_view>

namespace oxa {
class ParsedRoot;
}

namespace ozm_base {

// The game's key/value settings. Keys are section and entry names joined by
// "." ('render.device.width'), case-sensitive; values are text. The store is
// filled from ".dsc" and ".ini" files and from the command line; a later
// source overrides an earlier one.
class Preference {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    static constexpr uint32_t kPathSize = 256;

    Preference() = default;
    Preference(const Preference&) = default;
    Preference& operator=(const Preference&) = default;

    void Set(const char* key, const char* value);
    // The stored text, or `defaultValue` itself when the key is absent. The
    // text stays valid until the key is set again or removed.
    const char* Get(const char* key, const char* defaultValue) const;
    bool IsKeyExists(const char* key) const;
    // True when some key begins with the text (a plain prefix test).
    bool IsSectionExists(const char* section) const;
    // Appends, in key order, the keys that name a direct entry of `section`.
    void GetKeyInSection(const char* section, oxa::Vector<oxa::BasicString>& keys) const;
    void Clear() { m_Values.clear(); }
    uint32_t GetSize() const { return static_cast<uint32_t>(m_Values.size()); }

    // Reads a configuration file by virtual path: an ".ini" file (the
    // extension exactly ".ini") as such, anything else as a ".dsc" file.
    // False when the file could not be read, also when memory ran out while
    // reading it (the keys read until then stay).
    bool ReadFromFile(const char* path);
    bool Read(const char*) { return true; }
    // Reads "key=value" pairs from the command line; other arguments are
    // skipped. Returns the number of pairs set.
    uint32_t ReadFromCommandLine(int argc, const char* const* argv);
    // Reads ".ini" text: "[section]" lines and "key=value" lines below them
    // (a line without "=" sets an empty value); ";" starts a comment line.
    void ReadIniText(std::string_view text);
    void DebugDump() const;

    // Turns a path in a 256-byte buffer into a native file path: a virtual
    // path ("/...") is resolved through the file manager and its "/.." parts
    // are collapsed.
    static void FormatPathStringForBase(char* buffer);

private:
    friend class PreferenceTestAccess;

    static void MakeCompatibleVirtualPath(char* buffer);
    bool NativeReadFromFile(const char* path);
    bool ReadFromLDTFile(const char* path);
    void ReadFromLDTSection(const oxa::BasicString& prefix, const oxa::ParsedRoot& node);

    using ValueMap = oxa::Map<oxa::BasicString, oxa::BasicString, std::less<>>;
    ValueMap m_Values;
};

} // namespace ozm_base
