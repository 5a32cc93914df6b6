/*
 * Turns a context's text list of files into loading requests and keeps a switch per resource
 * class. BuildRequests reads the list, cleans each line and passes it to BuildRequest, which
 * checks the path, picks the request type from the line's prefix and suffix, and returns null for
 * a line to skip. A bad line therefore costs one resource, not the context. The switches come from
 * the engine's preferences and are filled when the singleton is built, so the Engine singleton
 * must exist before the first GetSingletonInstance call.
 */
#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/LoadingRequest.h>

#include "core/Guarded.h"
#include "core/TextFile.h"
#include "core/Warning.h"

#include <base/Exception.h>
#include <base/FileManager.h>

#include <cstring>
#include <string_view>

namespace tavik {
namespace {

// A context's list names one resource file a line, each a path of at most a
// few hundred characters: far more files than any node holds fit in it.
constexpr oxa::FileSizeBound kResourceListLimit{"resource list", uint64_t(16) << 20};

// Ties a preference key to the class it switches.
struct AutoloadKey {
    const char* key;
    uint32_t classId;
};

// Reload fills the switches from this table alone. A class without a row here makes IsEnabled and
// SetEnabled throw.
constexpr AutoloadKey kKeys[] = {
    {"autoload.ai", Autoloader::kAiClass},
    {"autoload.soundloader", Autoloader::kSoundLoaderClass},
};

bool EndsWith(std::string_view text, std::string_view end)
{
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A list line may only name a file below the context's root.
bool StaysInsideRoot(std::string_view line)
{
    // A leading separator or a colon anywhere would make the line an absolute or drive path, so it
    // is refused before the segments are examined.
    if (line.empty() || line.front() == '/' || line.front() == '\\' || line.find(':') != std::string_view::npos)
        return false;
    // Whole segments are compared, split at either kind of slash: "a/../b" yields "a", then "..",
    // and is refused, while "a..b/c" passes.
    size_t start = 0;
    while (start <= line.size()) {
        size_t end = line.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = line.size();
        if (line.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// The line without its comment, carriage return and surrounding blanks.
std::string CleanLine(std::string_view line)
{
    const size_t comment = line.find(';');
    if (comment != std::string_view::npos)
        line = line.substr(0, comment);
    // For "  ai/x.bin ; note" the cut leaves "  ai/x.bin ", first is 2 and last is 9, so 8
    // characters remain: "ai/x.bin".
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return std::string();
    const size_t last = line.find_last_not_of(" \t\r");
    return std::string(line.substr(first, last - first + 1));
}

} // namespace

Autoloader* Autoloader::ms_SingletonInstance = nullptr;

Autoloader* Autoloader::GetSingletonInstance()
{
    if (!ms_SingletonInstance) {
        static Autoloader instance;
        ms_SingletonInstance = &instance;
    }
    return ms_SingletonInstance;
}

Autoloader::Autoloader()
{
    Reload();
}

void Autoloader::Reload()
{
    const ozm_base::Preference& preferences = Engine::GetSingletonInstance()->GetPreference();
    // Clearing drops whatever SetEnabled changed, so a reload returns to the stored preferences.
    m_Enabled.clear();
    // A missing preference counts as "true". Only that exact spelling enables a class; "True" or
    // "1" turns it off.
    for (const AutoloadKey& key : kKeys)
        m_Enabled[key.classId] = std::strcmp(preferences.Get(key.key, "true"), "true") == 0;
}

bool Autoloader::IsEnabled(uint32_t classId) const
{
    const auto found = m_Enabled.find(classId);
    if (found == m_Enabled.end())
        throw oxa::Exception("SortedList Exception: Key not found.");
    return found->second;
}

void Autoloader::SetEnabled(uint32_t classId, bool enabled)
{
    const auto found = m_Enabled.find(classId);
    if (found == m_Enabled.end())
        throw oxa::Exception("SortedList Exception: Key not found.");
    found->second = enabled;
}

void Autoloader::BuildRequests(const char* root, const char* listPath,
                               std::vector<std::unique_ptr<LoadingRequest>>& requests) const
{
    // Two failures end up in the same warning: ReadText may return false, which leaves the failure
    // text empty, or throw, which fills it.
    std::string text;
    std::string failure;
    bool read = false;
    if (!RunGuarded([&] { read = ReadText(listPath, text, kResourceListLimit); }, failure) || !read) {
        TAVIK_WARNING("The list of resource files \"%s\" cannot be read%s%s; the context stays empty.", listPath,
                      failure.empty() ? "" : ": ", failure.c_str());
        return;
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = CleanLine(std::string_view(text).substr(start, end - start));
        // Stepping past the newline before the checks lets the "continue" below move on; without
        // it a blank line would loop forever.
        start = end + 1;
        if (line.empty())
            continue;
        if (std::unique_ptr<LoadingRequest> request = BuildRequest(root, line))
            requests.push_back(std::move(request));
    }
}

std::unique_ptr<LoadingRequest> Autoloader::BuildRequest(const char* root, const std::string& line) const
{
    if (!StaysInsideRoot(line)) {
        TAVIK_WARNING("\"%s\" in the list of \"%s\" leaves the context's folder; it is skipped.", line.c_str(), root);
        return nullptr;
    }
    // Nothing is put between the two parts, so the root must end with a separator.
    const std::string path = std::string(root) + line;
    oxa::FileManager* files = oxa::FileManager::GetSingletonInstance();
    if (!files || !files->FileExists(path.c_str())) {
        TAVIK_WARNING("\"%s\" is missing; it is skipped.", path.c_str());
        return nullptr;
    }
    // Logic files are recognised by prefix and suffix together. Another file below "ai/" falls
    // through to the suffix tests further down, which are case-sensitive.
    if (line.compare(0, 3, "ai/") == 0 && EndsWith(line, ".ai")) {
        // The search starts after "ai/". Exactly one more slash may follow, the one between class
        // and name.
        const size_t classEnd = line.find('/', 3);
        if (classEnd == std::string::npos || line.find('/', classEnd + 1) != std::string::npos) {
            TAVIK_WARNING("\"%s\" is no \"ai/<class>/<name>.ai\" line; it is skipped.", line.c_str());
            return nullptr;
        }
        if (!IsEnabled(kAiClass))
            return nullptr;
        // For "ai/guard/door.ai" classEnd is 8: the class takes 5 characters from 3, "guard", and
        // the name takes 16 - 8 - 1 - 3 = 4 from 9, "door".
        const std::string className = line.substr(3, classEnd - 3);
        const std::string name = line.substr(classEnd + 1, line.size() - classEnd - 1 - 3);
        // The names go into a description entry: a quote would end them early.
        if (className.empty() || name.empty() || line.find('"') != std::string::npos) {
            TAVIK_WARNING("\"%s\" names no usable logic class and name; it is skipped.", line.c_str());
            return nullptr;
        }
        return std::make_unique<LoadingRequestEntry>(path.c_str(),
                                                     "resource(ai, \"" + name + "\", \"" + className + "\")");
    }
    if (EndsWith(line, ".bin"))
        return std::make_unique<LoadingRequestBinary>(path.c_str());
    if (EndsWith(line, ".dsc"))
        return std::make_unique<LoadingRequestDescription>(path.c_str());
    TAVIK_WARNING("\"%s\" is no kind of resource file the loader knows; it is skipped.", path.c_str());
    return nullptr;
}

} // namespace tavik
