#pragma once

// The platform's dynamic-library services, as the shader-library loader uses
// them. The bodies live in platform/<name>/NativeDynamicLibrary.cpp.

#include <base/ContainerAllocator.h>

namespace orvo_tools::native {

// The variable's value; false when it is not set.
bool GetEnvironmentVariable(const char* name, oxa::BasicString& value);

// The names of the files of `folder` that match the shell pattern, in
// ascending byte order of their names; empty for a folder that cannot be read.
oxa::Vector<oxa::BasicString> ListFiles(const char* folder, const char* pattern);

// Loads the library at `path` with every symbol resolved at once and kept
// to itself; null when it cannot be loaded.
void* OpenLibrary(const char* path);
// The address of the exported symbol, or null.
void* FindSymbol(void* library, const char* name);
void CloseLibrary(void* library);

} // namespace orvo_tools::native
