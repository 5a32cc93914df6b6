#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace demo {

// The names the world's contexts define, and the check of every name their
// files use. The engine finds a resource by its dotted name
// "<context>.<name>" only when it is needed, and a name that finds nothing
// leaves a hotspot or a script dead without a word: the builder names the
// file and line of such a name instead.
class WorldNames {
public:
    // `base` is the folder the sources' file names are told from.
    explicit WorldNames(std::filesystem::path base) : m_Base(std::move(base)) {}

    // Reads what the context of that name defines in `folder`: the names its
    // descriptions at the folder's top give, and its logic objects. A
    // command block it declares without its script is refused there.
    void AddContext(const std::string& context, const std::filesystem::path& folder);
    // The sounds of the sound recipe, which the shared context's "sound"
    // holds ("shared.sound.<name>").
    void AddSounds(const std::filesystem::path& recipe);

    // Throws SourceError at the first name in `text` (the file `file`) of
    // the form "<context>.<name>", whose context is one of the world's, that
    // names nothing the context defines.
    void CheckUses(const std::string& file, const std::string& text) const;

    // Throws SourceError at the first entry of the init file `file` (its
    // text, written where `written` names it natively) that is not the
    // member a logic object of the class reads at its place: a misspelt or
    // misplaced member the engine would skip, giving it and every member
    // after it the default. Classes the builder does not know are left.
    static void CheckMembers(const std::string& file, const std::string& text, const std::string& className,
                             const std::filesystem::path& written);

private:
    std::string Told(const std::filesystem::path& path) const;

    std::filesystem::path m_Base;
    std::map<std::string, std::set<std::string>> m_Defined;
    std::set<std::string> m_Sounds;
};

} // namespace demo
