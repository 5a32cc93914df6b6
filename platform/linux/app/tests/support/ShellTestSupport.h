#pragma once

// What the shell's tests ask of the window system, headless.

#include <cstdint>
#include <string>

namespace orvo_app_test {

// The offscreen video driver unless the test's process names another.
void ChooseHeadlessVideo();
std::string VideoDriverName();

// Events as the window system would queue them for the game window.
void PushCloseEvent(void* window);
void PushSizeChangedEvent(void* window, int32_t width, int32_t height);
void PushKeyDown(int32_t key, bool shift);
void PushText(const char* text);
void PushButtonDown(uint8_t sdlButton);
void PushMotion(int32_t dx, int32_t dy);
// A motion over the window that ends at (x, y) in its pixels.
void PushPointerMotion(void* window, int32_t x, int32_t y, int32_t dx, int32_t dy);

std::string WindowTitle(void* window);
bool WindowIsShown(void* window);

} // namespace orvo_app_test
