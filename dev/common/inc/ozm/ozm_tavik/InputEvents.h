#pragma once

#include <cstdint>

namespace tavik {

// A key that went down in a frame: which key (the input manager's key
// identifier, 0 to 102) and the modifiers held.
struct KeyEvent {
    // Key identifiers, numbered as the keyboard controls "INPUT_0" ... ;
    // KeyNames.h gives every identifier's name.
    using KeyType = uint32_t;
    static constexpr KeyType KEY_COUNT = 103;

    // Modifier flags, OR-ed.
    static constexpr uint8_t MODIFIER_CTRL = 1;
    static constexpr uint8_t MODIFIER_ALT = 2;
    static constexpr uint8_t MODIFIER_SHIFT = 4;

    KeyType m_Key = 0;
    uint8_t m_Modifiers = 0;
};

// A mouse button's state in a frame.
struct MouseEvent {
    enum BUTTON : uint32_t { BUTTON_LEFT = 0, BUTTON_RIGHT = 1, BUTTON_MIDDLE = 2, BUTTON_COUNT = 3 };
    // HELD: down and already down in the previous frame; RELEASED: up (it
    // went up in this frame when an event carries it); PRESSED: went down
    // in this frame.
    enum STATE : uint32_t { STATE_HELD = 0, STATE_RELEASED = 1, STATE_PRESSED = 2 };

    uint32_t m_Button = BUTTON_LEFT;
    uint32_t m_State = STATE_RELEASED;
};

// The relative motion of a frame: x and y in pixels, z the wheel in steps
// (away from the player is positive).
struct MouseMoveEvent {
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Z = 0.0f;
};

// One unit of typed text, or an editing key. A plain event carries a UTF-16
// unit (Enter is 13, Backspace 8); a special one a key code.
struct LocKeyEvent {
    static constexpr uint16_t CODE_END = 0x23;
    static constexpr uint16_t CODE_HOME = 0x24;
    static constexpr uint16_t CODE_LEFT = 0x25;
    static constexpr uint16_t CODE_UP = 0x26;
    static constexpr uint16_t CODE_RIGHT = 0x27;
    static constexpr uint16_t CODE_DOWN = 0x28;
    static constexpr uint16_t CODE_INSERT = 0x2D;
    static constexpr uint16_t CODE_DELETE = 0x2E;
    static constexpr uint16_t CODE_BACKSPACE = 8;
    static constexpr uint16_t CODE_ENTER = 13;

    uint16_t m_Code = 0;
    bool m_Special = false;

    bool operator==(const LocKeyEvent&) const = default;
};

} // namespace tavik
