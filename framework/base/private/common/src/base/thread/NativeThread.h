#pragma once

// The platform's thread services, as the thread manager and the locks use
// them. The bodies live in platform/<name>/NativeThread.cpp.

#include <base/NativeStorage.h>

#include <cstdint>

namespace oxa::native {

using ThreadRoutine = void* (*)(void*);

// Starts routine(argument) on a new detached thread and notes its handle in
// `thread`. A stack size above 0 is raised to the platform minimum and to
// whole pages; a size the system refuses falls back to the default stack.
// False when no thread could be started.
bool StartDetachedThread(ThreadRoutine routine, void* argument, int32_t stackSize, NativeThreadStorage& thread);

// Gives up the rest of the calling thread's time slice.
void YieldThread();

// Keeps the shared module that holds `code` loaded until the process ends.
// False when the code is part of the program itself or cannot be pinned.
bool KeepModuleLoaded(const void* code);

} // namespace oxa::native
