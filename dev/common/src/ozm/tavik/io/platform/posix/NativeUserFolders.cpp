#include "io/NativeUserFolders.h"

#include <cstdlib>

namespace tavik::native {

namespace {

const char* NonEmptyVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

// The data home of the XDG base directories: XDG_DATA_HOME, else
// ~/.local/share.
std::string UserDataFolder()
{
    std::string folder;
    if (const char* dataHome = NonEmptyVariable("XDG_DATA_HOME"))
        folder = dataHome;
    else if (const char* home = NonEmptyVariable("HOME"))
        folder = std::string(home) + "/.local/share";
    else
        return folder;
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace tavik::native
