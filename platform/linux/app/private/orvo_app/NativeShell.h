#pragma once

// The window-system side of the application shell. The window itself is the
// OpenGL back end's (orvo_gl::Window); these act on its handle.

#include <orvo_app/WindowEvent.h>

#include <cstdint>

namespace orvo_app::native {

// Entries per channel of a colour ramp; a ramp holds red, green then blue.
constexpr uint32_t kRampSize = 256;

// Once per process before the first window: closing the last window is the
// shell's decision, not an automatic quit, and so are the quit signals; the
// screen saver stays off while the game runs.
void PrepareEventLoop();

// Makes a freshly created window the game window: titled, resizable and
// centred when windowed, full screen at width × height otherwise, shown.
void PresentWindow(void* window, const char* title, bool fullScreen, uint16_t width, uint16_t height);
void SetWindowTitle(void* window, const char* title);
bool IsWindowFullScreen(void* window);

// False when the window system refuses (no ramp on this display).
bool ReadGammaRamp(void* window, uint16_t* ramp);
bool WriteGammaRamp(void* window, const uint16_t* ramp);

void SleepMilliseconds(uint32_t milliseconds);
void SleepMicroseconds(uint64_t microseconds);

// Whether each swap of the current OpenGL context waits for the display's
// refresh (the swap interval the device asked for was granted).
bool IsSwapSynchronised();
// The refresh rate of the display the window is on, in Hz; 0 when the
// system does not tell.
uint32_t GetRefreshRate(void* window);

// The next pending event, translated; false when none is pending. Events the
// shell has no use for are skipped.
bool PollEvent(WindowEvent& event);

} // namespace orvo_app::native
