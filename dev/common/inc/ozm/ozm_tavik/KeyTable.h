#pragma once

#include <ozm_tavik/InputEvents.h>

#include <cstdint>

namespace tavik {

// The input manager's keyboard table: every key identifier with its
// "INPUT_" name and the window system's key value that produces it (the
// platform-neutral key of orvo_app::WindowEvent: the character a key types
// unshifted, else the non-character bit with the key's HID usage).
class KeyTable {
public:
    // Identifiers the manager itself needs.
    static constexpr KeyEvent::KeyType KEY_X = 33;
    static constexpr KeyEvent::KeyType KEY_ENTER = 49;
    static constexpr KeyEvent::KeyType KEY_BACKSPACE = 73;
    static constexpr KeyEvent::KeyType KEY_HOME = 90;
    static constexpr KeyEvent::KeyType KEY_UP = 92;
    static constexpr KeyEvent::KeyType KEY_LEFT = 93;
    static constexpr KeyEvent::KeyType KEY_RIGHT = 94;
    static constexpr KeyEvent::KeyType KEY_END = 95;
    static constexpr KeyEvent::KeyType KEY_DOWN = 96;
    static constexpr KeyEvent::KeyType KEY_INSERT = 98;
    static constexpr KeyEvent::KeyType KEY_DELETE = 99;

    // "INPUT_A" for 10; null for a value past the last identifier.
    static const char* GetName(KeyEvent::KeyType key);
    // The identifier named exactly `name`; false for an unknown name.
    static bool FindByName(const char* name, KeyEvent::KeyType& key);

    // The identifier of a window-system key value; false for a key the game
    // has no identifier for.
    static bool FromKeyValue(int32_t value, KeyEvent::KeyType& key);
    // The key value that produces an identifier (0 past the last one).
    static int32_t ToKeyValue(KeyEvent::KeyType key);

    // The localised-key event an editing key makes when it goes down
    // (arrows, Home, End, Insert, Delete, Enter, Backspace); false for the
    // other keys.
    static bool GetEditingEvent(KeyEvent::KeyType key, LocKeyEvent& event);
};

} // namespace tavik
