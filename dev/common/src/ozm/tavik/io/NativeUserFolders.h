#pragma once

// Where the system keeps the player's own files. The bodies live in
// platform/<name>/NativeUserFolders.cpp.

#include <string>

namespace tavik::native {

// The native folder for the player's application data, ending with "/";
// empty when the system names none.
std::string UserDataFolder();

} // namespace tavik::native
