/*
 * Translates between key identifiers, their INPUT_ names, the key values that window events carry
 * and the codes used for text editing. One constant table, indexed by identifier, holds a name and
 * a value per row. Going from an identifier reads its row directly, while going from a name or a
 * value scans the rows from the start and gives the index of the first match. The editing codes
 * come from a separate switch. The table is fixed at compile time, so the calls need no set-up and
 * no order.
 */
#include <ozm_tavik/KeyTable.h>

#include <orvo_app/WindowEvent.h>

#include <array>
#include <cstring>

namespace tavik {
namespace {

using orvo_app::WindowEvent;

// A row does not store its identifier, since its position in the table is the identifier. Rows
// therefore cannot be sorted, inserted or dropped without changing the key constants to match.
struct KeyEntry {
    const char* m_Name;
    // Character keys mostly hold their unshifted character, the others a window event constant.
    // Some are counted up from a base: INPUT_F5 is KEY_F1 + 4 and INPUT_NUMPAD9 is KEY_KP_1 + 8,
    // which needs those constants to be consecutive.
    int32_t m_Value;
};

constexpr int32_t NonCharacter(int32_t usage)
{
    // The flag keeps a usage apart from the character codes. The bare usage 0x65 equals 'e', so
    // without the flag FromKeyValue would answer INPUT_E for the INPUT_APPS key.
    return WindowEvent::KEY_NON_CHARACTER | usage;
}

// HID usages the window events have no constant for.
constexpr int32_t kKeyApplication = NonCharacter(0x65);

// Indexed by key identifier.
constexpr std::array<KeyEntry, KeyEvent::KEY_COUNT> kKeys{{
    {"INPUT_0", '0'},
    {"INPUT_1", '1'},
    {"INPUT_2", '2'},
    {"INPUT_3", '3'},
    {"INPUT_4", '4'},
    {"INPUT_5", '5'},
    {"INPUT_6", '6'},
    {"INPUT_7", '7'},
    {"INPUT_8", '8'},
    {"INPUT_9", '9'},
    {"INPUT_A", 'a'},
    {"INPUT_B", 'b'},
    {"INPUT_C", 'c'},
    {"INPUT_D", 'd'},
    {"INPUT_E", 'e'},
    {"INPUT_F", 'f'},
    {"INPUT_G", 'g'},
    {"INPUT_H", 'h'},
    {"INPUT_I", 'i'},
    {"INPUT_J", 'j'},
    {"INPUT_K", 'k'},
    {"INPUT_L", 'l'},
    {"INPUT_M", 'm'},
    {"INPUT_N", 'n'},
    {"INPUT_O", 'o'},
    {"INPUT_P", 'p'},
    {"INPUT_Q", 'q'},
    {"INPUT_R", 'r'},
    {"INPUT_S", 's'},
    {"INPUT_T", 't'},
    {"INPUT_U", 'u'},
    {"INPUT_V", 'v'},
    {"INPUT_W", 'w'},
    {"INPUT_X", 'x'},
    {"INPUT_Y", 'y'},
    {"INPUT_Z", 'z'},
    {"INPUT_MINUS", '-'},
    {"INPUT_EQUALS", '='},
    {"INPUT_TAB", WindowEvent::KEY_TAB},
    {"INPUT_LBRACKET", '['},
    {"INPUT_RBRACKET", ']'},
    {"INPUT_SEMICOLON", ';'},
    {"INPUT_APOSTROPHE", '\''},
    {"INPUT_GRAVE", '`'},
    {"INPUT_BACKSLASH", '\\'},
    {"INPUT_COMMA", ','},
    {"INPUT_PERIOD", '.'},
    {"INPUT_SLASH", '/'},
    {"INPUT_SPACE", WindowEvent::KEY_SPACE},
    {"INPUT_ENTER", WindowEvent::KEY_RETURN},
    {"INPUT_F1", WindowEvent::KEY_F1},
    {"INPUT_F2", WindowEvent::KEY_F1 + 1},
    {"INPUT_F3", WindowEvent::KEY_F1 + 2},
    {"INPUT_F4", WindowEvent::KEY_F1 + 3},
    {"INPUT_F5", WindowEvent::KEY_F1 + 4},
    {"INPUT_F6", WindowEvent::KEY_F1 + 5},
    {"INPUT_F7", WindowEvent::KEY_F1 + 6},
    {"INPUT_F8", WindowEvent::KEY_F1 + 7},
    {"INPUT_F9", WindowEvent::KEY_F1 + 8},
    {"INPUT_F10", WindowEvent::KEY_F1 + 9},
    {"INPUT_F11", WindowEvent::KEY_F1 + 10},
    {"INPUT_F12", WindowEvent::KEY_F12},
    {"INPUT_NUMPAD0", WindowEvent::KEY_KP_0},
    {"INPUT_NUMPAD1", WindowEvent::KEY_KP_1},
    {"INPUT_NUMPAD2", WindowEvent::KEY_KP_1 + 1},
    {"INPUT_NUMPAD3", WindowEvent::KEY_KP_1 + 2},
    {"INPUT_NUMPAD4", WindowEvent::KEY_KP_1 + 3},
    {"INPUT_NUMPAD5", WindowEvent::KEY_KP_1 + 4},
    {"INPUT_NUMPAD6", WindowEvent::KEY_KP_1 + 5},
    {"INPUT_NUMPAD7", WindowEvent::KEY_KP_1 + 6},
    {"INPUT_NUMPAD8", WindowEvent::KEY_KP_1 + 7},
    {"INPUT_NUMPAD9", WindowEvent::KEY_KP_1 + 8},
    {"INPUT_ESCAPE", WindowEvent::KEY_ESCAPE},
    {"INPUT_BACKSPACE", WindowEvent::KEY_BACKSPACE},
    {"INPUT_RSHIFT", WindowEvent::KEY_RSHIFT},
    {"INPUT_LSHIFT", WindowEvent::KEY_LSHIFT},
    {"INPUT_LCONTROL", WindowEvent::KEY_LCTRL},
    {"INPUT_MULTIPLY", WindowEvent::KEY_KP_MULTIPLY},
    {"INPUT_LALT", WindowEvent::KEY_LALT},
    {"INPUT_CAPSLOCK", WindowEvent::KEY_CAPSLOCK},
    {"INPUT_NUMLOCK", WindowEvent::KEY_NUMLOCK},
    {"INPUT_SCROLL", WindowEvent::KEY_SCROLLLOCK},
    {"INPUT_SUBTRACT", WindowEvent::KEY_KP_MINUS},
    {"INPUT_ADD", WindowEvent::KEY_KP_PLUS},
    {"INPUT_DECIMAL", WindowEvent::KEY_KP_PERIOD},
    {"INPUT_NUMPADENTER", WindowEvent::KEY_KP_ENTER},
    {"INPUT_RCONTROL", WindowEvent::KEY_RCTRL},
    {"INPUT_DIVIDE", WindowEvent::KEY_KP_DIVIDE},
    {"INPUT_PRINTSCREEN", WindowEvent::KEY_PRINTSCREEN},
    {"INPUT_RALT", WindowEvent::KEY_RALT},
    {"INPUT_HOME", WindowEvent::KEY_HOME},
    {"INPUT_PAGEUP", WindowEvent::KEY_PAGEUP},
    {"INPUT_UP", WindowEvent::KEY_UP},
    {"INPUT_LEFT", WindowEvent::KEY_LEFT},
    {"INPUT_RIGHT", WindowEvent::KEY_RIGHT},
    {"INPUT_END", WindowEvent::KEY_END},
    {"INPUT_DOWN", WindowEvent::KEY_DOWN},
    {"INPUT_PAGEDOWN", WindowEvent::KEY_PAGEDOWN},
    {"INPUT_INSERT", WindowEvent::KEY_INSERT},
    {"INPUT_DELETE", WindowEvent::KEY_DELETE},
    {"INPUT_LWIN", WindowEvent::KEY_LGUI},
    {"INPUT_RWIN", WindowEvent::KEY_RGUI},
    {"INPUT_APPS", kKeyApplication},
}};

// These checks tie the named constants to their rows at compile time. 'x' must stand in row 33,
// after ten digits and 23 letters; a row added or lost before it stops the build.
static_assert(kKeys[KeyTable::KEY_X].m_Value == 'x');
static_assert(kKeys[KeyTable::KEY_ENTER].m_Value == WindowEvent::KEY_RETURN);
static_assert(kKeys[KeyTable::KEY_BACKSPACE].m_Value == WindowEvent::KEY_BACKSPACE);
static_assert(kKeys[KeyTable::KEY_HOME].m_Value == WindowEvent::KEY_HOME);
static_assert(kKeys[KeyTable::KEY_UP].m_Value == WindowEvent::KEY_UP);
static_assert(kKeys[KeyTable::KEY_LEFT].m_Value == WindowEvent::KEY_LEFT);
static_assert(kKeys[KeyTable::KEY_RIGHT].m_Value == WindowEvent::KEY_RIGHT);
static_assert(kKeys[KeyTable::KEY_END].m_Value == WindowEvent::KEY_END);
static_assert(kKeys[KeyTable::KEY_DOWN].m_Value == WindowEvent::KEY_DOWN);
static_assert(kKeys[KeyTable::KEY_INSERT].m_Value == WindowEvent::KEY_INSERT);
// The last check stands three rows before the end of the table and catches a shift anywhere above
// it. The row count must also equal KEY_COUNT: std::array would fill missing rows with a null
// name, which strcmp in FindByName cannot take.
static_assert(kKeys[KeyTable::KEY_DELETE].m_Value == WindowEvent::KEY_DELETE);

} // namespace

const char* KeyTable::GetName(KeyEvent::KeyType key)
{
    // The bound check comes before the index; an identifier past the table has no name and gives
    // null.
    return key < kKeys.size() ? kKeys[key].m_Name : nullptr;
}

bool KeyTable::FindByName(const char* name, KeyEvent::KeyType& key)
{
    if (!name)
        return false;
    // The comparison is exact, so case and the INPUT_ prefix both count: "INPUT_A" is found,
    // "input_a" is not.
    for (KeyEvent::KeyType i = 0; i < kKeys.size(); ++i) {
        if (std::strcmp(kKeys[i].m_Name, name) == 0) {
            key = i;
            return true;
        }
    }
    // The caller's key is left as it was when nothing matches, so the result must be tested before
    // key is used.
    return false;
}

bool KeyTable::FromKeyValue(int32_t value, KeyEvent::KeyType& key)
{
    // Letters arrive in lower case; a layout or a synthetic event may give
    // the capital.
    if (value >= 'A' && value <= 'Z')
        value += 'a' - 'A';
    // By now 'Q' (81) has become 'q' (113), the form the table stores. Only letters are folded; a
    // shifted symbol such as '+' is not turned back into '='.
    for (KeyEvent::KeyType i = 0; i < kKeys.size(); ++i) {
        if (kKeys[i].m_Value == value) {
            key = i;
            return true;
        }
    }
    return false;
}

int32_t KeyTable::ToKeyValue(KeyEvent::KeyType key)
{
    // The value is in the table's form, so a letter key gives its lower-case character. An
    // identifier past the table gives 0.
    return key < kKeys.size() ? kKeys[key].m_Value : 0;
}

bool KeyTable::GetEditingEvent(KeyEvent::KeyType key, LocKeyEvent& event)
{
    // Only the keys listed here edit text or move in it. The second member is true for the
    // navigation, insert and delete keys and false for enter and backspace.
    switch (key) {
    case KEY_END:
        event = {LocKeyEvent::CODE_END, true};
        return true;
    case KEY_HOME:
        event = {LocKeyEvent::CODE_HOME, true};
        return true;
    case KEY_LEFT:
        event = {LocKeyEvent::CODE_LEFT, true};
        return true;
    case KEY_UP:
        event = {LocKeyEvent::CODE_UP, true};
        return true;
    case KEY_RIGHT:
        event = {LocKeyEvent::CODE_RIGHT, true};
        return true;
    case KEY_DOWN:
        event = {LocKeyEvent::CODE_DOWN, true};
        return true;
    case KEY_INSERT:
        event = {LocKeyEvent::CODE_INSERT, true};
        return true;
    case KEY_DELETE:
        event = {LocKeyEvent::CODE_DELETE, true};
        return true;
    case KEY_ENTER:
        event = {LocKeyEvent::CODE_ENTER, false};
        return true;
    case KEY_BACKSPACE:
        event = {LocKeyEvent::CODE_BACKSPACE, false};
        return true;
    // Other keys, letters included, leave event untouched; the false result tells the caller not
    // to read it.
    default:
        return false;
    }
}

} // namespace tavik
