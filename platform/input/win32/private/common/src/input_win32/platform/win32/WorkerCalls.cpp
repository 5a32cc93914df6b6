/*
 * Forwards the polling worker's thread, event and clock needs, and the key mapping, to Win32
 * calls, with handles kept opaque. Handles made here belong to the caller until closed.
 */
#include "WorkerCalls.h"

#include "../standin/Threads.h"
#include "../standin/Win32.h"

namespace input::win32 {

void* CreateManualEvent()
{
    return standin::CreateEventA(nullptr, 1, 0, nullptr);
}

void SignalEvent(void* event)
{
    standin::SetEvent(event);
}

void ResetEvent(void* event)
{
    standin::ResetEvent(event);
}

void* StartThread(ThreadRoutine routine, void* parameter)
{
    standin::DWORD id = 0;
    return standin::CreateThread(nullptr, 0, routine, parameter, 0, &id);
}

void RaisePriority(void* thread)
{
    standin::SetThreadPriority(thread, standin::THREAD_PRIORITY_ABOVE_NORMAL);
}

WaitResult Wait(void* object, uint32_t milliseconds)
{
    // Anything but signalled or timed out, such as a bad handle, is reported as a failure.
    switch (standin::WaitForSingleObject(object, milliseconds == kWaitForever ? standin::INFINITE : milliseconds)) {
    case standin::WAIT_OBJECT_0: return WaitResult::Signalled;
    case standin::WAIT_TIMEOUT: return WaitResult::TimedOut;
    default: return WaitResult::Failed;
    }
}

void CloseObject(void* object)
{
    if (object)
        standin::CloseHandle(object);
}

uint32_t GetMilliseconds()
{
    // The 32-bit count wraps after about 49.7 days, but unsigned differences stay right: from
    // 0xFFFFFFF0 to 0x10 is 32.
    return standin::timeGetTime();
}

uint32_t MapVirtualKey(uint32_t virtualKey)
{
    return standin::MapVirtualKeyA(virtualKey, standin::MAPVK_VK_TO_VSC);
}

} // namespace input::win32
