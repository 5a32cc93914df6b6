#pragma once

#include <cstdint>

namespace orvo_app {

// One window or input event as the application shell hands it to
// Application::OnWindowMessage, in a form that names no windowing system: the
// input manager's back ends record these, whoever produced them.
struct WindowEvent {
    enum Type : uint8_t {
        TYPE_NONE,
        // The window's close box; the shell asks OnSystemRequestExit.
        TYPE_CLOSE,
        // The system asks the program to end (a signal, a session logout).
        TYPE_QUIT,
        // The window's client area changed size: `x` × `y` pixels.
        TYPE_SIZE_CHANGED,
        TYPE_MOVED,
        TYPE_SHOWN,
        TYPE_HIDDEN,
        TYPE_EXPOSED,
        TYPE_MINIMIZED,
        TYPE_MAXIMIZED,
        TYPE_RESTORED,
        TYPE_FOCUS_GAINED,
        TYPE_FOCUS_LOST,
        // `key`, `modifiers`, `repeat`.
        TYPE_KEY_DOWN,
        TYPE_KEY_UP,
        // `text`: the UTF-8 text typed.
        TYPE_TEXT,
        // `button`, `modifiers`.
        TYPE_BUTTON_DOWN,
        TYPE_BUTTON_UP,
        // Relative motion `x`, `y` in pixels; with `absolute`, the pointer
        // is at `pointerX`, `pointerY` over the window.
        TYPE_MOTION,
        // Wheel steps `x` (to the right) and `y` (away from the user).
        TYPE_WHEEL
    };

    // Key values: the Unicode character a key types unshifted (letters in
    // lower case), else KEY_NON_CHARACTER with the key's USB HID usage
    // identifier (keyboard page) in the low bits.
    static constexpr int32_t KEY_NON_CHARACTER = 1 << 30;
    static constexpr int32_t KEY_RETURN = '\r';
    static constexpr int32_t KEY_ESCAPE = 27;
    static constexpr int32_t KEY_BACKSPACE = '\b';
    static constexpr int32_t KEY_TAB = '\t';
    static constexpr int32_t KEY_SPACE = ' ';
    static constexpr int32_t KEY_DELETE = 127;
    static constexpr int32_t KEY_CAPSLOCK = KEY_NON_CHARACTER | 0x39;
    static constexpr int32_t KEY_F1 = KEY_NON_CHARACTER | 0x3A; // F1 to F12 follow each other
    static constexpr int32_t KEY_F12 = KEY_NON_CHARACTER | 0x45;
    static constexpr int32_t KEY_PRINTSCREEN = KEY_NON_CHARACTER | 0x46;
    static constexpr int32_t KEY_SCROLLLOCK = KEY_NON_CHARACTER | 0x47;
    static constexpr int32_t KEY_PAUSE = KEY_NON_CHARACTER | 0x48;
    static constexpr int32_t KEY_INSERT = KEY_NON_CHARACTER | 0x49;
    static constexpr int32_t KEY_HOME = KEY_NON_CHARACTER | 0x4A;
    static constexpr int32_t KEY_PAGEUP = KEY_NON_CHARACTER | 0x4B;
    static constexpr int32_t KEY_END = KEY_NON_CHARACTER | 0x4D;
    static constexpr int32_t KEY_PAGEDOWN = KEY_NON_CHARACTER | 0x4E;
    static constexpr int32_t KEY_RIGHT = KEY_NON_CHARACTER | 0x4F;
    static constexpr int32_t KEY_LEFT = KEY_NON_CHARACTER | 0x50;
    static constexpr int32_t KEY_DOWN = KEY_NON_CHARACTER | 0x51;
    static constexpr int32_t KEY_UP = KEY_NON_CHARACTER | 0x52;
    static constexpr int32_t KEY_NUMLOCK = KEY_NON_CHARACTER | 0x53;
    // Keypad: divide 0x54 ... period 0x63 in HID order (1 to 9 at 0x59 to 0x61, 0 at 0x62).
    static constexpr int32_t KEY_KP_DIVIDE = KEY_NON_CHARACTER | 0x54;
    static constexpr int32_t KEY_KP_MULTIPLY = KEY_NON_CHARACTER | 0x55;
    static constexpr int32_t KEY_KP_MINUS = KEY_NON_CHARACTER | 0x56;
    static constexpr int32_t KEY_KP_PLUS = KEY_NON_CHARACTER | 0x57;
    static constexpr int32_t KEY_KP_ENTER = KEY_NON_CHARACTER | 0x58;
    static constexpr int32_t KEY_KP_1 = KEY_NON_CHARACTER | 0x59;
    static constexpr int32_t KEY_KP_0 = KEY_NON_CHARACTER | 0x62;
    static constexpr int32_t KEY_KP_PERIOD = KEY_NON_CHARACTER | 0x63;
    static constexpr int32_t KEY_LCTRL = KEY_NON_CHARACTER | 0xE0;
    static constexpr int32_t KEY_LSHIFT = KEY_NON_CHARACTER | 0xE1;
    static constexpr int32_t KEY_LALT = KEY_NON_CHARACTER | 0xE2;
    static constexpr int32_t KEY_LGUI = KEY_NON_CHARACTER | 0xE3;
    static constexpr int32_t KEY_RCTRL = KEY_NON_CHARACTER | 0xE4;
    static constexpr int32_t KEY_RSHIFT = KEY_NON_CHARACTER | 0xE5;
    static constexpr int32_t KEY_RALT = KEY_NON_CHARACTER | 0xE6;
    static constexpr int32_t KEY_RGUI = KEY_NON_CHARACTER | 0xE7;

    // Modifier keys held, OR-ed.
    static constexpr uint32_t MODIFIER_CTRL = 1;
    static constexpr uint32_t MODIFIER_ALT = 2;
    static constexpr uint32_t MODIFIER_SHIFT = 4;
    // The system key (Windows logo, Command).
    static constexpr uint32_t MODIFIER_GUI = 8;

    // Mouse buttons.
    static constexpr uint8_t BUTTON_LEFT = 0;
    static constexpr uint8_t BUTTON_RIGHT = 1;
    static constexpr uint8_t BUTTON_MIDDLE = 2;

    static constexpr uint32_t kTextSize = 32;

    Type type = TYPE_NONE;
    bool repeat = false;
    uint8_t button = 0;
    uint32_t modifiers = 0;
    int32_t key = 0;
    int32_t x = 0;
    int32_t y = 0;
    // Zero-terminated UTF-8.
    char text[kTextSize] = {};
    // Where the pointer is over the window's client area, as fractions of
    // its width and height from the top-left corner; set only where the
    // window system tells it (not while the mouse is captured, not from a
    // script).
    bool absolute = false;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
};

} // namespace orvo_app
