#pragma once

// The stand-in for the Win32 calls of the hook-fed mouse: thread hooks that
// a test calls itself, and the cursor, capture, clipping and window
// rectangles as recorded state.

#include <cstdint>
#include <map>
#include <vector>

namespace standin {

using HWND = void*;
using HHOOK = void*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using BOOL = int32_t;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

constexpr int WH_CALLWNDPROC = 4;
constexpr int WH_MOUSE = 7;

constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr WPARAM WA_INACTIVE = 0;

struct POINT {
    int32_t x, y;
};

struct RECT {
    int32_t left, top, right, bottom;
};

struct MOUSEHOOKSTRUCT {
    POINT pt;
    HWND hwnd;
};

struct CWPSTRUCT {
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};

HHOOK SetWindowsHookExA(int idHook, HOOKPROC procedure, void* module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
DWORD GetCurrentThreadId();
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL SetCursorPos(int32_t x, int32_t y);
int ShowCursor(BOOL show);
HWND SetCapture(HWND window);
BOOL ClipCursor(const RECT* rect);
HWND GetForegroundWindow();

constexpr UINT MAPVK_VK_TO_VSC = 0;
// A table of a few keys of a US keyboard: "A", Escape, Return and Space;
// 0 for any other key.
UINT MapVirtualKeyA(UINT code, UINT mapType);

struct InstalledHook {
    int type;
    HOOKPROC procedure;
    DWORD threadId;
};

// Single-threaded: the hooks run on the thread that installed them.
struct Win32Script {
    std::map<HWND, RECT> windowRects;
    std::map<HHOOK, InstalledHook> hooks;
    uintptr_t nextHook = 1;
    POINT cursor{0, 0};
    int cursorCount = 0; // shown while not negative
    HWND capture = nullptr;
    HWND foreground = nullptr;
    uint32_t clipReleases = 0;
    uint32_t hooksPassedOn = 0;

    static Win32Script& Get();
    void Reset();
    // The installed hook procedure of a type, or null.
    HOOKPROC Hook(int type) const;
    // Calls the mouse hook with a message at a cursor position over a window.
    LRESULT Mouse(UINT message, int32_t x, int32_t y, HWND window, int code = 0) const;
    // Calls the window-procedure hook with an activation message.
    LRESULT Activate(HWND window, bool active, int code = 0) const;
};

} // namespace standin
