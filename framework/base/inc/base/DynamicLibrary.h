#pragma once

// Loading code at run time: modules found in a folder by a file pattern,
// opened with every symbol resolved at once and kept to themselves, and the
// addresses of their exported symbols.

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace oxa::DynamicLibrary {

// The names of the files of `folder` that match the shell pattern, in
// ascending byte order of their names; empty for a folder that cannot be read.
Vector<BasicString> ListFiles(const char* folder, const char* pattern);

// Loads the library at `path`; null when it cannot be loaded. Loading a
// library that is loaded already answers the same handle, whatever the name
// it is reached by (a link to it, another path to its file).
void* Open(const char* path);
// The same, with the system's reason for a failure in `reason` ("file too
// short", or the name of a library the file needs that cannot be found),
// without the path it would begin with, which the caller names already;
// emptied on success.
void* Open(const char* path, BasicString& reason);
// The address of the exported symbol, or null.
void* FindSymbol(void* library, const char* name);
void Close(void* library);
// Keeps the library of that name (as a library that needs it finds it:
// "libz.so.1"), when the process has loaded it already, mapped until the
// process ends, whatever closes it later; false, and nothing loaded, when
// none of that name is loaded. For a dependency that allocates when it is
// loaded and never frees it: unloaded, it would lose that memory at every
// load again.
bool KeepLoaded(const char* name);

// What tells the libraries loaded in the process apart: with
// ReleaseReadOnlyPages, which libraries a load brought with it.
using LoadedLibraries = Vector<uintptr_t>;
LoadedLibraries ListLoaded();
// Gives back the resident pages of the read-only parts (code, constants,
// symbol and relocation tables) of every library loaded now that `before`
// does not hold. Loading a library with its dependencies touches much of
// them once, to resolve symbols and run initialisers, and little of it is
// run again; each page comes back from its file, which the system keeps
// cached, at its next touch. The libraries' written data (relocated
// pointers, variables) is left alone, and so is a library that patches its
// own code when it is loaded. Answers the bytes given back, at most.
uint64_t ReleaseReadOnlyPages(const LoadedLibraries& before);

} // namespace oxa::DynamicLibrary
