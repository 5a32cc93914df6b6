/*
 * Checks the table that links key identifiers, their INPUT_ names and the key values of window
 * events. One test walks the whole range of identifiers and looks each one up again by name and by
 * value, another pins chosen identifiers to fixed names and values, and the last covers capitals
 * and lookups that must fail.
 */
#include <ozm_tavik/KeyTable.h>

#include <orvo_app/WindowEvent.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using tavik::KeyEvent;
using tavik::KeyTable;
using orvo_app::WindowEvent;

TEST(KeyTableTest, EveryIdentifierHasItsOwnNameAndKeyAndBothLeadBack)
{
    std::set<std::string> names;
    std::set<int32_t> values;
    for (KeyEvent::KeyType key = 0; key < KeyEvent::KEY_COUNT; ++key) {
        const char* name = KeyTable::GetName(key);
        // This must stop the test at once, since building a string from a null name below is
        // undefined.
        ASSERT_NE(nullptr, name) << key;
        EXPECT_EQ(0, std::string(name).rfind("INPUT_", 0)) << name;
        names.insert(name);
        values.insert(KeyTable::ToKeyValue(key));
        // 999 is no valid result here, so a lookup that returns true without setting its output is
        // caught.
        KeyEvent::KeyType found = 999;
        EXPECT_TRUE(KeyTable::FindByName(name, found));
        EXPECT_EQ(key, found);
        found = 999;
        EXPECT_TRUE(KeyTable::FromKeyValue(KeyTable::ToKeyValue(key), found)) << name;
        EXPECT_EQ(key, found) << name;
    }
    // A set drops duplicates, so a size equal to the key count proves that no two keys share a
    // name or a value.
    EXPECT_EQ(KeyEvent::KEY_COUNT, names.size());
    EXPECT_EQ(KeyEvent::KEY_COUNT, values.size());
    // KEY_COUNT is one past the last key: it has no name, and its value is 0, which FromKeyValue
    // refuses in turn.
    EXPECT_EQ(nullptr, KeyTable::GetName(KeyEvent::KEY_COUNT));
    EXPECT_EQ(0, KeyTable::ToKeyValue(KeyEvent::KEY_COUNT));
}

TEST(KeyTableTest, TheGameNumbersItsKeysAsTheFrameworkTableDoes)
{
    // Letters follow the ten digits, so 'a' is 10 and 'z' is 35, and their values are the
    // lower-case characters. Renumbering a key in the table breaks these rows even when its name
    // and value still lead back to it.
    const struct {
        KeyEvent::KeyType key;
        const char* name;
        int32_t value;
    } cases[] = {
        {0, "INPUT_0", '0'},
        {9, "INPUT_9", '9'},
        {10, "INPUT_A", 'a'},
        {33, "INPUT_X", 'x'},
        {35, "INPUT_Z", 'z'},
        {36, "INPUT_MINUS", '-'},
        {37, "INPUT_EQUALS", '='},
        {38, "INPUT_TAB", '\t'},
        {43, "INPUT_GRAVE", '`'},
        {47, "INPUT_SLASH", '/'},
        {48, "INPUT_SPACE", ' '},
        {49, "INPUT_ENTER", '\r'},
        {50, "INPUT_F1", WindowEvent::KEY_F1},
        {61, "INPUT_F12", WindowEvent::KEY_F12},
        {62, "INPUT_NUMPAD0", WindowEvent::KEY_KP_0},
        {63, "INPUT_NUMPAD1", WindowEvent::KEY_KP_1},
        {72, "INPUT_ESCAPE", 27},
        {73, "INPUT_BACKSPACE", '\b'},
        {80, "INPUT_NUMLOCK", WindowEvent::KEY_NUMLOCK},
        {85, "INPUT_NUMPADENTER", WindowEvent::KEY_KP_ENTER},
        {90, "INPUT_HOME", WindowEvent::KEY_HOME},
        {91, "INPUT_PAGEUP", WindowEvent::KEY_PAGEUP},
        {92, "INPUT_UP", WindowEvent::KEY_UP},
        {93, "INPUT_LEFT", WindowEvent::KEY_LEFT},
        {94, "INPUT_RIGHT", WindowEvent::KEY_RIGHT},
        {95, "INPUT_END", WindowEvent::KEY_END},
        {96, "INPUT_DOWN", WindowEvent::KEY_DOWN},
        {97, "INPUT_PAGEDOWN", WindowEvent::KEY_PAGEDOWN},
        {98, "INPUT_INSERT", WindowEvent::KEY_INSERT},
        {99, "INPUT_DELETE", 127},
        {100, "INPUT_LWIN", WindowEvent::KEY_LGUI},
        {102, "INPUT_APPS", WindowEvent::KEY_NON_CHARACTER | 0x65},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.name, KeyTable::GetName(c.key));
        EXPECT_EQ(c.value, KeyTable::ToKeyValue(c.key)) << c.name;
    }
}

TEST(KeyTableTest, CapitalsFindTheirLetterAndOtherKeysNothing)
{
    KeyEvent::KeyType key = 0;
    EXPECT_TRUE(KeyTable::FromKeyValue('Q', key));
    // Q is the seventeenth letter, so 10 + 16 = 26, the same key as for 'q'.
    EXPECT_EQ(26u, key);
    for (const int32_t none : {int32_t('<'), int32_t(0xE9), WindowEvent::KEY_PAUSE, int32_t(0), int32_t(-1)})
        EXPECT_FALSE(KeyTable::FromKeyValue(none, key)) << none;
    // Only key values ignore case; names must match exactly.
    EXPECT_FALSE(KeyTable::FindByName("INPUT_a", key));
    EXPECT_FALSE(KeyTable::FindByName("", key));
    EXPECT_FALSE(KeyTable::FindByName(nullptr, key));
}

} // namespace
