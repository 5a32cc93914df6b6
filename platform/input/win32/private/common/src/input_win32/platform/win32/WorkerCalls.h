#pragma once

// The Win32 threads, events and clock of the polling worker, and the
// virtual-key mapping of the root.

#include <cstdint>

namespace input::win32 {

using ThreadRoutine = uint32_t (*)(void* parameter);

constexpr uint32_t kWaitForever = 0xFFFFFFFFu;
enum class WaitResult { Signalled, TimedOut, Failed };

// Manual-reset and not signalled; null on failure.
void* CreateManualEvent();
void SignalEvent(void* event);
void ResetEvent(void* event);
// Starts at once with the default stack; null on failure.
void* StartThread(ThreadRoutine routine, void* parameter);
// One step above normal.
void RaisePriority(void* thread);
// Events, and threads until their routine returned.
WaitResult Wait(void* object, uint32_t milliseconds);
void CloseObject(void* object);
// The WinMM millisecond clock.
uint32_t GetMilliseconds();

uint32_t MapVirtualKey(uint32_t virtualKey);

} // namespace input::win32
