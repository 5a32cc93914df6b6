#pragma once

// The platform's dynamic-library services, as the plug-in loader uses them.
// The bodies live in platform/<name>/NativeLibrary.cpp.

#include <base/ContainerAllocator.h>

namespace selk::native {

// The names of the files of `folder` that match the shell pattern, in
// ascending byte order; empty for a folder that cannot be read.
oxa::Vector<oxa::BasicString> ListFiles(const char* folder, const char* pattern);

// Loads the module at `path` with every symbol resolved at once and kept to
// itself; null when it cannot be loaded. Loading a module that is loaded
// already answers the same handle.
void* OpenLibrary(const char* path);
// The address of the exported symbol, or null.
void* FindSymbol(void* library, const char* name);
void CloseLibrary(void* library);

} // namespace selk::native
