#pragma once

#include <base/ContainerAllocator.h>

namespace ai {

// The whole file of command lines at `path`; a file that cannot be opened
// raises a CommandException with the file error's reason.
oxa::Vector<char> ReadCommandFile(const char* path);

} // namespace ai
