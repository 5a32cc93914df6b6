#include "io/NativeUserFolders.h"

#include <cstdlib>

namespace tavik::native {

namespace {

// A variable that names an absolute path: the base directories' rule
// ignores a relative one, which would name a folder under whatever the
// working folder is (or, taken as virtual, under the root).
const char* AbsolutePathVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value == '/' ? value : nullptr;
}

} // namespace

// The data home of the XDG base directories: XDG_DATA_HOME, else
// ~/.local/share; a relative value counts as none.
std::string UserDataFolder()
{
    std::string folder;
    if (const char* dataHome = AbsolutePathVariable("XDG_DATA_HOME"))
        folder = dataHome;
    else if (const char* home = AbsolutePathVariable("HOME"))
        folder = std::string(home) + "/.local/share";
    else
        return folder;
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace tavik::native
