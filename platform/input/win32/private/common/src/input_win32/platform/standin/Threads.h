#pragma once

// The stand-in for the Win32 threads, events and the WinMM millisecond
// clock of the polling worker. Threads are the base library's; every timed
// wait follows a clock that tests advance, so cadences are tested without
// sleeping. The thread priority asked for is recorded.

#include <cstddef>
#include <cstdint>

namespace standin {

using HANDLE = void*;
using DWORD = uint32_t;
using BOOL = int32_t;
using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;

HANDLE CreateEventA(void* attributes, BOOL manualReset, BOOL initialState, const char* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
HANDLE CreateThread(void* attributes, size_t stackSize, LPTHREAD_START_ROUTINE start, void* parameter, DWORD flags,
                    DWORD* threadId);
BOOL SetThreadPriority(HANDLE thread, int priority);
// Events and threads; a thread is signalled once its routine returned.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
BOOL CloseHandle(HANDLE object);
DWORD timeGetTime();

struct ThreadScript {
    static void Reset();
    static void Advance(DWORD milliseconds);
    static DWORD Now();
    // Makes the next CreateThread fail.
    static void FailNextThread();
    static int LastPriority();
    // Waits with a time limit in progress, so that a test advances the clock
    // only once the worker waits.
    static int TimedWaiters();
    // Threads created and not yet ended.
    static int RunningThreads();
};

} // namespace standin
