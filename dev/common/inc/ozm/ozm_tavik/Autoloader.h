#pragma once

#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavik {

class Context;
class LoadingRequest;

// Which resource classes load automatically, from the preference section
// "autoload" ("autoload.ai" is class 1, "autoload.soundloader" class 35; each
// defaults to "true"), and the reader of a context's list of resource files.
class Autoloader {
public:
    static constexpr uint32_t kAiClass = 1;
    static constexpr uint32_t kHotspotsClass = 13;
    static constexpr uint32_t kSoundLoaderClass = 35;

    static Autoloader* GetSingletonInstance();
    static Autoloader* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    // Reads the flags again from the engine's preferences.
    void Reload();
    // Whether the class loads automatically. A class the list lacks raises
    // oxa::Exception("SortedList Exception: Key not found.").
    bool IsEnabled(uint32_t classId) const;
    // Switches a listed class on or off until the next Reload; a class the
    // list lacks raises as IsEnabled does.
    void SetEnabled(uint32_t classId, bool enabled);

    // The loading requests of the list file of a context whose root folder
    // is `root`: one per usable line, in the list's order. Lines that name a
    // path outside the root, a missing file or an unknown kind of file are
    // skipped with a warning.
    void BuildRequests(const char* root, const char* listPath,
                       std::vector<std::unique_ptr<LoadingRequest>>& requests) const;
    // The same for one line of a list (already cut of comments and blanks).
    std::unique_ptr<LoadingRequest> BuildRequest(const char* root, const std::string& line) const;

private:
    Autoloader();

    static Autoloader* ms_SingletonInstance;
    oxa::Map<uint32_t, bool> m_Enabled;
};

} // namespace tavik
