#include "WorldNames.h"

#include "OutputFiles.h"
#include "Pictures.h"
#include "SourceError.h"

#include <ozm_aisdk/InitStruct.h>

#include <base/Exception.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace demo {
namespace {

namespace fs = std::filesystem;

// The contexts' own names, which their panoramas and depth images take.
constexpr const char* kBuiltNames[] = {"layer_default", "z_layer_default", "panorama", "hotspots"};
// The name under the shared context that holds the world's sounds.
constexpr std::string_view kSoundSpace = "sound";

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Calls `visit(number, line)` for every line of `text`, what follows a ";"
// outside quotes (a comment) cut off when `comments` is true.
template <class Visit>
void ForEachLine(const std::string& text, bool comments, Visit&& visit)
{
    unsigned number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (comments) {
            bool quoted = false;
            for (size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '"')
                    quoted = !quoted;
                else if (line[i] == ';' && !quoted) {
                    line.resize(i);
                    break;
                }
            }
        }
        visit(number, line);
    }
}

// The words of a line: runs of name characters and dots ("w1_z01_n010.door").
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    for (size_t i = 0; i < line.size();) {
        if (!IsNameCharacter(line[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && (IsNameCharacter(line[end]) || line[end] == '.'))
            ++end;
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

std::vector<std::string> Parts(const std::string& word)
{
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t dot = word.find('.', start);
        parts.push_back(word.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

// The statement's arguments when the line is "name(arguments)", blanks and
// quotes around each dropped; empty otherwise.
std::vector<std::string> Arguments(const std::string& line, std::string& name)
{
    const size_t open = line.find('(');
    const size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return {};
    const auto trim = [](std::string text) {
        text.erase(0, text.find_first_not_of(" \t\""));
        text.erase(text.find_last_not_of(" \t\"\r") + 1);
        return text;
    };
    name = trim(line.substr(0, open));
    std::vector<std::string> arguments;
    const std::string inside = line.substr(open + 1, close - open - 1);
    for (size_t start = 0;;) {
        const size_t comma = inside.find(',', start);
        arguments.push_back(trim(inside.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            return arguments;
        start = comma + 1;
    }
}

} // namespace

std::string WorldNames::Told(const fs::path& path) const { return fs::relative(path, m_Base).generic_string(); }

void WorldNames::AddContext(const std::string& context, const fs::path& folder)
{
    std::set<std::string>& defined = m_Defined[context];
    defined.insert(std::begin(kBuiltNames), std::end(kBuiltNames));
    if (!fs::is_directory(folder))
        return;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".dsc")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    // Every word of a description may be the name of what it makes: a
    // resource, a hotspot, a panel, a widget set, a light. Taking them all
    // errs on the side of a name that is there.
    for (const fs::path& path : files) {
        ForEachLine(ReadFile(path), true, [&](unsigned number, const std::string& line) {
            for (const std::string& word : Words(line)) {
                defined.insert(word);
                // A button's pictures are its faces, one a state.
                for (const ButtonFace& face : kButtonFaces)
                    defined.insert(word + "_" + face.state);
            }
            std::string statement;
            const std::vector<std::string> arguments = Arguments(line, statement);
            if (statement == "resource" && arguments.size() == 2 && arguments[0] == "command_block" &&
                !fs::is_regular_file(folder / "command_block" / (arguments[1] + ".cmd")))
                throw SourceError(Told(path), number, "the command block \"" + arguments[1] +
                                                          "\" has no script (command_block/" + arguments[1] + ".cmd)");
        });
    }
    // The logic objects, by the names of their init files.
    const fs::path logic = folder / "ai";
    if (fs::is_directory(logic))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(logic))
            if (entry.is_regular_file() && entry.path().extension() == ".ai")
                defined.insert(entry.path().stem().string());
}

void WorldNames::AddSounds(const fs::path& recipe)
{
    if (!fs::is_regular_file(recipe))
        return;
    ForEachLine(ReadFile(recipe), true, [&](unsigned, const std::string& line) {
        for (const std::string& word : Words(line))
            m_Sounds.insert(word);
    });
}

void WorldNames::CheckUses(const std::string& file, const std::string& text) const
{
    // Init files hold no comments: a ";" there is part of a value.
    const bool comments = file.size() < 3 || file.compare(file.size() - 3, 3, ".ai") != 0;
    ForEachLine(text, comments, [&](unsigned number, const std::string& line) {
        for (const std::string& word : Words(line)) {
            const std::vector<std::string> parts = Parts(word);
            if (parts.size() < 2)
                continue;
            const auto context = m_Defined.find(parts[0]);
            if (context == m_Defined.end())
                continue;
            if (parts[0] == "shared" && parts[1] == kSoundSpace) {
                if (parts.size() < 3 || m_Sounds.count(parts[2]) == 0)
                    throw SourceError(file, number, "\"" + word + "\" names no sound of the world (sound/sounds.dsc)");
                continue;
            }
            if (context->second.count(parts[1]) == 0)
                throw SourceError(file, number, "\"" + word + "\" names nothing the context " + parts[0] +
                                                    " defines: none of its descriptions or logic objects is called \"" +
                                                    parts[1] + "\"");
        }
    });
}

void WorldNames::CheckMembers(const std::string& file, const std::string& text, const std::string& className,
                              const fs::path& written)
{
    // The file's entries, one a line (an init file holds nothing else).
    struct Entry {
        unsigned line;
        std::string key;
    };
    std::vector<Entry> entries;
    ForEachLine(text, false, [&](unsigned number, const std::string& line) {
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos)
            return;
        const size_t open = line.find('(', start);
        std::string key = line.substr(start, open == std::string::npos ? std::string::npos : open - start);
        key.erase(key.find_last_not_of(" \t") + 1);
        entries.push_back({number, key});
    });
    // The file through the mount of the system's root, as the engine reads it.
    const std::string path = "/mnt" + fs::absolute(written).lexically_normal().generic_string();
    oxa::Vector<ai::InitKeyRead> keys;
    try {
        if (!ai::ReadInitKeys(className.c_str(), path.c_str(), keys))
            return;
    } catch (const oxa::Exception&) {
        // A class that looks its resources up as it reads needs the running
        // game: its members are not checked here.
        return;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i >= keys.size())
            throw SourceError(file, entries[i].line, "\"" + entries[i].key + "\" is more than the class " + className +
                                                          " reads: it reads " + std::to_string(keys.size()) +
                                                          (keys.size() == 1 ? " member" : " members"));
        if (!keys[i].matched)
            throw SourceError(file, entries[i].line, "\"" + entries[i].key + "\" is no member the class " + className +
                                                          " reads here: it reads \"" + std::string(keys[i].key.c_str()) +
                                                          "\" in this place");
    }
}

} // namespace demo
