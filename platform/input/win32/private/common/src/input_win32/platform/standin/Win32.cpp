/*
 * Plays the Win32 side for tests: the free functions read and write one shared state object, and a
 * test inspects that state or sets it up beforehand. Installing a hook files its procedure in a
 * map, and the test then triggers it directly through the scripted mouse and activation calls,
 * with no message loop. Nothing here locks, so installing, triggering and inspecting belong on one
 * thread.
 */
#include "Win32.h"

namespace standin {

Win32Script& Win32Script::Get()
{
    static Win32Script script;
    return script;
}

// Assigning a fresh object restores the default of each field, including the handle counter, so a
// handle from before a reset can equal one given out after it.
void Win32Script::Reset()
{
    *this = Win32Script();
}

// The map is ordered by handle, so with two hooks of one type the lower handle is found.
HOOKPROC Win32Script::Hook(int type) const
{
    for (const auto& [handle, hook] : hooks) {
        if (hook.type == type)
            return hook.procedure;
    }
    return nullptr;
}

LRESULT Win32Script::Mouse(UINT message, int32_t x, int32_t y, HWND window, int code) const
{
    // The record lives on this stack frame, so a hook must copy what it wants to keep after
    // returning.
    MOUSEHOOKSTRUCT data{{x, y}, window};
    const HOOKPROC hook = Hook(WH_MOUSE);
    return hook ? hook(code, message, reinterpret_cast<LPARAM>(&data)) : 0;
}

LRESULT Win32Script::Activate(HWND window, bool active, int code) const
{
    // This hook kind finds the message number inside the record, unlike the mouse hook, which gets
    // it as wParam.
    CWPSTRUCT data{0, active ? WPARAM(1) : WA_INACTIVE, WM_ACTIVATE, window};
    const HOOKPROC hook = Hook(WH_CALLWNDPROC);
    return hook ? hook(code, 0, reinterpret_cast<LPARAM>(&data)) : 0;
}

HHOOK SetWindowsHookExA(int idHook, HOOKPROC procedure, void*, DWORD threadId)
{
    Win32Script& script = Win32Script::Get();
    // Numbering starts at 1, so a handle is never null, which callers take for a failed install.
    auto handle = reinterpret_cast<HHOOK>(script.nextHook++);
    script.hooks[handle] = {idHook, procedure, threadId};
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    return Win32Script::Get().hooks.erase(hook) ? 1 : 0;
}

LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM)
{
    ++Win32Script::Get().hooksPassedOn;
    return 0;
}

DWORD GetCurrentThreadId()
{
    return 1;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    const Win32Script& script = Win32Script::Get();
    const auto found = script.windowRects.find(window);
    if (found == script.windowRects.end() || !rect)
        return 0;
    *rect = found->second;
    return 1;
}

BOOL SetCursorPos(int32_t x, int32_t y)
{
    Win32Script::Get().cursor = {x, y};
    return 1;
}

int ShowCursor(BOOL show)
{
    // Hides and shows are counted: two hides from 0 give -2, and it takes two shows to get back to
    // 0.
    int& count = Win32Script::Get().cursorCount;
    count += show ? 1 : -1;
    return count;
}

HWND SetCapture(HWND window)
{
    HWND& capture = Win32Script::Get().capture;
    HWND previous = capture;
    capture = window;
    return previous;
}

BOOL ClipCursor(const RECT* rect)
{
    if (!rect)
        ++Win32Script::Get().clipReleases;
    return 1;
}

HWND GetForegroundWindow()
{
    return Win32Script::Get().foreground;
}

UINT MapVirtualKeyA(UINT code, UINT mapType)
{
    if (mapType != MAPVK_VK_TO_VSC)
        return 0;
    switch (code) {
    case 0x41: return 0x1E;
    case 0x1B: return 0x01;
    case 0x0D: return 0x1C;
    case 0x20: return 0x39;
    default: return 0;
    }
}

} // namespace standin
