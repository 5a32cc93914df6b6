#include <base/DynamicLibrary.h>

#include <dirent.h>
#include <dlfcn.h>
#include <fnmatch.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

namespace oxa::DynamicLibrary {

Vector<BasicString> ListFiles(const char* folder, const char* pattern)
{
    Vector<BasicString> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(folder), &closedir);
    if (!directory)
        return names;
    // readdir follows no order: the names are sorted below.
    while (const dirent* entry = readdir(directory.get())) {
        if (fnmatch(pattern, entry->d_name, FNM_PERIOD) == 0)
            names.emplace_back(entry->d_name);
    }
    std::sort(names.begin(), names.end(),
              [](const BasicString& a, const BasicString& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; });
    return names;
}

void* Open(const char* path)
{
    BasicString reason;
    return Open(path, reason);
}

void* Open(const char* path, BasicString& reason)
{
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (library) {
        reason = "";
        return library;
    }
    // dlerror's text is the last failure's, kept until it is read: read at
    // once, it tells of this call.
    const char* error = dlerror();
    if (!error) {
        reason = "the library could not be loaded";
        return nullptr;
    }
    // The text names the file it could not load first ("<path>: file too
    // short"); a library the file needs is named by itself.
    const std::size_t length = std::strlen(path);
    const bool named = std::strncmp(error, path, length) == 0 && std::strncmp(error + length, ": ", 2) == 0;
    reason = named ? error + length + 2 : error;
    return nullptr;
}

void* FindSymbol(void* library, const char* name)
{
    return dlsym(library, name);
}

void Close(void* library)
{
    dlclose(library);
}

bool KeepLoaded(const char* name)
{
    // Asked for without loading it, the library is marked never to be
    // unloaded; the reference this call took goes again at once.
    void* library = dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    if (!library)
        return false;
    dlclose(library);
    return true;
}

} // namespace oxa::DynamicLibrary
