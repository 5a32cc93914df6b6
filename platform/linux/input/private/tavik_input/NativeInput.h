#pragma once

// The window-system calls of the input platform.

#include <base/ContainerAllocator.h>

namespace tavik::native_input {

void StartTextInput();
void StopTextInput();
// False when the system refuses (no window with the focus, a display
// without pointer grabs).
bool SetRelativeMouse(bool relative);
// The system's pointer shown or not over the program's windows.
void ShowPointer(bool shown);
// Moves the pointer over the window that has the keyboard, to fractions of
// its size; false without one. The motion the move itself causes is not
// reported as the player's.
bool WarpPointer(float x, float y);
// Empty when there is no clipboard or no text on it.
oxa::BasicString GetClipboardText();

} // namespace tavik::native_input
