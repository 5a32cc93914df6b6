#pragma once

// What the input platform's tests ask of the window system, headless.

#include <cstdint>
#include <string>
#include <vector>

namespace tavik_input_test {

// The offscreen video driver unless the test's process names another.
void ChooseHeadlessVideo();

// The window system's key symbol of each key identifier, in identifier
// order, written from the window system's own names.
std::vector<int32_t> KeySymbols();

// Modifier keys as the window system reports them.
enum Held : uint32_t { HELD_NONE = 0, HELD_LCTRL = 1, HELD_RGUI = 2, HELD_LALT = 4, HELD_RSHIFT = 8, HELD_RCTRL = 16 };

// Events as the window system would queue them for the game window.
void PushKey(int32_t symbol, bool down, uint32_t held = HELD_NONE, bool repeat = false);
void PushText(const char* text);
// Buttons by the window system's numbers: 1 left, 2 middle, 3 right, 4 and 5 extra.
void PushButton(uint8_t button, bool down);
void PushMotion(int32_t dx, int32_t dy);
// A motion over the window that has the keyboard, ending at pixel x, y;
// false without such a window.
bool PushPointerMotion(int32_t x, int32_t y, int32_t dx, int32_t dy);
void PushWheel(int32_t steps);

int32_t SymbolOfLeftArrow();
int32_t SymbolOfReturn();
int32_t SymbolOfBackspace();

bool IsTextInputActive();
bool IsRelativeMouse();
bool SetClipboard(const char* text);

} // namespace tavik_input_test

namespace tavik_input_test {

// The modifier keys the window system believes held (buttons carry them).
void SetHeldModifiers(uint32_t held);

} // namespace tavik_input_test
