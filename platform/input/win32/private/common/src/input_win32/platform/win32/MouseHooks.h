#pragma once

// The Win32 thread hooks and cursor calls of the hook-fed mouse.

#include <cstdint>

namespace input::win32 {

struct MouseMessage {
    enum class Kind { Move, LeftDown, LeftUp, RightDown, RightUp, MiddleDown, MiddleUp, Other };
    Kind kind;
    int32_t x; // cursor position on the screen
    int32_t y;
    void* window;
};

struct ScreenRect {
    int32_t left, top, right, bottom;
};

// Called for every hook call with a non-negative code; the call is passed on
// to the next hook afterwards.
using MouseHandler = void (*)(const MouseMessage& message);
using ActivationHandler = void (*)(void* window, bool active);

// Both hooks watch the calling thread only; null when not installed.
void* InstallMouseHook(MouseHandler handler);
void* InstallActivationHook(ActivationHandler handler);
void RemoveHook(void* hook);

bool GetWindowScreenRect(void* window, ScreenRect& rect);
void SetCursorPosition(int32_t x, int32_t y);
void HideCursor();
void CaptureMouse(void* window);
void ReleaseCursorClip();

} // namespace input::win32
