#pragma once

// The window-system calls of the input platform.

#include <base/ContainerAllocator.h>

namespace tavik::native_input {

void StartTextInput();
void StopTextInput();
// False when the system refuses (no window with the focus, a display
// without pointer grabs).
bool SetRelativeMouse(bool relative);
// Empty when there is no clipboard or no text on it.
oxa::BasicString GetClipboardText();

} // namespace tavik::native_input
