/*
 * Drives the console's command line by key presses and checks the text, the cursor, the history,
 * completion and key repeat. A press raises the key, runs a short frame and releases it; the tests
 * then read the line and cursor back from the console. Two slots record what leaves the command
 * line: the lines handed over by Enter, and the texts for which candidates were asked. Tests fill
 * the list of offered candidates before they ask for a completion.
 */
#include "ConsoleFixture.h"

#include <ozm_tavik/ConsoleCommandLine.h>

namespace tavik_test {
namespace {

using tavik::ConsoleCommandLine;
constexpr uint32_t kCtrl = orvo_app::WindowEvent::MODIFIER_CTRL;
constexpr uint32_t kShift = orvo_app::WindowEvent::MODIFIER_SHIFT;

class ConsoleCommandLineTest : public ConsoleTest {
protected:
    // The base set-up replaces the console singleton, so the slots can only be connected after it,
    // to the new console.
    void SetUp() override
    {
        ConsoleTest::SetUp();
        Show();
        Console()->GetSignalValidate().Connect(m_Validate);
        Console()->GetSignalAutoComplete().Connect(m_Complete);
    }

    std::vector<std::string> m_Commands;
    std::vector<std::string> m_Offered;
    std::vector<std::string> m_Asked;
    // Both slots write to the vectors above through this. They are declared after them, so they
    // are destroyed first, and the console is gone by then because the tear-down destroys it.
    FunctionSlot<const char*> m_Validate{[this](const char* line) { m_Commands.emplace_back(line); }};
    FunctionSlot<const char*, tavik::Console::Candidates&> m_Complete{
        [this](const char* line, tavik::Console::Candidates& candidates) {
            m_Asked.emplace_back(line);
            for (const std::string& offered : m_Offered)
                candidates.emplace_back(offered.c_str());
        }};
};

TEST_F(ConsoleCommandLineTest, KeysTypeTheirCharacters)
{
    struct Case {
        const char* key;
        uint32_t modifiers;
        const char* typed;
    };
    // Keys without a character, such as Tab or F1, leave the line empty. Ctrl+A has no command of
    // its own and types its plain letter.
    const Case cases[] = {
        {"INPUT_0", 0, "0"},         {"INPUT_0", kShift, ")"},     {"INPUT_2", kShift, "@"},
        {"INPUT_9", kShift, "("},    {"INPUT_A", 0, "a"},          {"INPUT_Z", kShift, "Z"},
        {"INPUT_MINUS", kShift, "_"}, {"INPUT_SEMICOLON", 0, "?"}, {"INPUT_SEMICOLON", kShift, "?"},
        {"INPUT_APOSTROPHE", kShift, "\""}, {"INPUT_GRAVE", 0, ""}, {"INPUT_BACKSLASH", kShift, "|"},
        {"INPUT_SLASH", kShift, "?"}, {"INPUT_SPACE", 0, " "},     {"INPUT_TAB", 0, ""},
        {"INPUT_F1", 0, ""},          {"INPUT_ESCAPE", 0, ""},     {"INPUT_A", kCtrl, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << "/" << c.modifiers);
        Console()->Visible(true); // the grave key closes the console
        Press("INPUT_HOME");
        Press("INPUT_BACKSPACE", kCtrl);
        Press("INPUT_END");
        Press("INPUT_BACKSPACE", kCtrl);
        EXPECT_EQ(Line(), "");
        Press(c.key, c.modifiers);
        EXPECT_EQ(Line(), c.typed);
        EXPECT_EQ(CommandLine().GetCursor(), std::string(c.typed).size());
    }
}

TEST_F(ConsoleCommandLineTest, EditingKeysMoveTheCursorAndDelete)
{
    struct Case {
        std::vector<std::pair<const char*, uint32_t>> keys;
        const char* line;
        uint32_t cursor;
    };
    // Each case starts from "abcd" with the cursor at 4. In the second, two steps left put it at
    // 2, and the x typed there gives "abxcd" with the cursor at 3. Moves and deletions past either
    // end do nothing.
    const Case cases[] = {
        {{}, "abcd", 4},
        {{{"INPUT_LEFT", 0}, {"INPUT_LEFT", 0}, {"INPUT_X", 0}}, "abxcd", 3},
        {{{"INPUT_HOME", 0}, {"INPUT_LEFT", 0}, {"INPUT_X", 0}}, "xabcd", 1},
        {{{"INPUT_RIGHT", 0}, {"INPUT_END", 0}}, "abcd", 4},
        {{{"INPUT_LEFT", 0}, {"INPUT_BACKSPACE", 0}}, "abd", 2},
        {{{"INPUT_HOME", 0}, {"INPUT_BACKSPACE", 0}, {"INPUT_BACKSPACE", kCtrl}}, "abcd", 0},
        {{{"INPUT_LEFT", 0}, {"INPUT_BACKSPACE", kCtrl}}, "", 0},
        {{{"INPUT_HOME", 0}, {"INPUT_DELETE", 0}}, "bcd", 0},
        {{{"INPUT_DELETE", 0}}, "abcd", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line);
        // Ctrl+Backspace clears the whole line, but does nothing with the cursor at 0. One case
        // ends just there with "abcd" still in the line, so without End its text would run into
        // the next case.
        Press("INPUT_END");
        Press("INPUT_BACKSPACE", kCtrl);
        Type("abcd");
        for (const auto& [key, modifiers] : c.keys)
            Press(key, modifiers);
        EXPECT_EQ(Line(), c.line);
        EXPECT_EQ(CommandLine().GetCursor(), c.cursor);
    }
}

TEST_F(ConsoleCommandLineTest, EnterHandsTheLineOverAndKeepsItInTheHistory)
{
    // An empty line is neither handed over nor remembered.
    Press("INPUT_ENTER");
    EXPECT_TRUE(m_Commands.empty());
    EXPECT_TRUE(CommandLine().GetHistory().empty());

    for (int i = 0; i < 22; ++i) {
        Type("c" + std::to_string(i));
        Press("INPUT_ENTER");
    }
    ASSERT_EQ(m_Commands.size(), 22u);
    EXPECT_EQ(m_Commands.back(), "c21");
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(CommandLine().GetCursor(), 0u);
    // The newest entry is at the front. After c0 to c21, 22 lines, 21 are kept: c0 has dropped out
    // and c1 is the oldest.
    EXPECT_EQ(CommandLine().GetHistory().size(), 21u);
    EXPECT_STREQ(CommandLine().GetHistory().back().c_str(), "c1");

    std::vector<std::string> recalled;
    for (const char* key : {"INPUT_UP", "INPUT_UP", "INPUT_DOWN", "INPUT_DOWN"}) {
        Press(key);
        recalled.push_back(Line());
        EXPECT_EQ(CommandLine().GetCursor(), Line().size());
    }
    // Down stops at the newest entry and does not go back to an empty line, hence c21 twice.
    EXPECT_EQ(recalled, (std::vector<std::string>{"c21", "c20", "c21", "c21"}));
    // More steps than there are entries: Up stops at the oldest and does not wrap.
    for (int i = 0; i < 30; ++i)
        Press("INPUT_UP");
    EXPECT_EQ(Line(), "c1");
}

TEST_F(ConsoleCommandLineTest, CompletionCyclesThroughTheCandidatesAndEscapeRestoresTheLine)
{
    m_Offered = {"abc", "abd"};
    Type("ab");
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        Press("INPUT_SPACE", kCtrl);
        shown.push_back(Line());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"abc", "abd", "abc"}));
    // The candidates are fetched once, on the first press. Later presses only step through them
    // and wrap around, so the listener is not asked about "abc" or "abd".
    EXPECT_EQ(m_Asked, (std::vector<std::string>{"ab"}));
    Press("INPUT_ESCAPE");
    EXPECT_EQ(Line(), "ab");
    EXPECT_EQ(CommandLine().GetCursor(), 2u);
    EXPECT_FALSE(CommandLine().IsAutoCompleteActive());

    // A new completion starts at its first candidate, whatever the last one
    // showed; Ctrl+Tab asks too, and a typed character ends it.
    Press("INPUT_SPACE", kCtrl);
    Press("INPUT_SPACE", kCtrl);
    EXPECT_EQ(Line(), "abd");
    Press("INPUT_X");
    EXPECT_FALSE(CommandLine().IsAutoCompleteActive());
    EXPECT_EQ(Line(), "abdx");
    // The text asked about is the line as it stands, "abdx", and the candidate replaces all of it,
    // even though "abc" does not extend it.
    Press("INPUT_TAB", kCtrl);
    EXPECT_EQ(Line(), "abc");
    EXPECT_EQ(m_Asked, (std::vector<std::string>{"ab", "ab", "abdx"}));

    // Without candidates nothing changes; an empty line asks nobody.
    Press("INPUT_X");
    m_Offered.clear();
    Press("INPUT_SPACE", kCtrl);
    EXPECT_EQ(Line(), "abcx");
    EXPECT_FALSE(CommandLine().IsAutoCompleteActive());
    Press("INPUT_BACKSPACE", kCtrl);
    Press("INPUT_SPACE", kCtrl);
    // The fourth question was for "abcx", which got no candidates. The press on the cleared line
    // added none.
    EXPECT_EQ(m_Asked.size(), 4u);
}

TEST_F(ConsoleCommandLineTest, PasteAndTheNodeNameInsertAtTheCursor)
{
    m_Platform.clipboard = "paste";
    Type("ab");
    Press("INPUT_LEFT");
    Press("INPUT_V", kCtrl);
    EXPECT_EQ(Line(), "apasteb");
    EXPECT_EQ(CommandLine().GetCursor(), 7u);

    Press("INPUT_N", kCtrl); // no current context
    EXPECT_EQ(Line(), "apasteb");
    // A fatal assertion only leaves the helper it is in. Without this wrapper the test would go on
    // and read the name of a null context.
    ASSERT_NO_FATAL_FAILURE(EnterNode());
    const std::string node = Manager()->GetCurrentContext()->GetName();
    ASSERT_FALSE(node.empty());
    Console()->Visible(true);
    InputManager::Enable(true);
    Frame();
    Press("INPUT_HOME");
    Press("INPUT_N", kCtrl);
    EXPECT_EQ(Line(), node + "apasteb");
    EXPECT_EQ(CommandLine().GetCursor(), node.size());
}

// Whatever is inserted, the line stops at 255 characters and the cursor
// stays on it.
TEST_F(ConsoleCommandLineTest, TheLineIsCappedAt255Characters)
{
    const std::string longText(300, 'p');
    m_Platform.clipboard = longText;
    Press("INPUT_V", kCtrl);
    EXPECT_EQ(Line(), longText.substr(0, ConsoleCommandLine::kMaxLength));
    EXPECT_EQ(CommandLine().GetCursor(), 255u);
    // At the cap a typed character and a paste are both dropped, and the cursor stays at 255.
    Press("INPUT_A");
    Press("INPUT_V", kCtrl);
    EXPECT_EQ(Line().size(), 255u);
    EXPECT_EQ(CommandLine().GetCursor(), 255u);
    // A full line refuses an insertion at the front too: it does not push the last character out,
    // and the cursor stays at 0.
    Press("INPUT_HOME");
    Press("INPUT_A");
    EXPECT_EQ(Line()[0], 'p');
    EXPECT_EQ(CommandLine().GetCursor(), 0u);

    Press("INPUT_ENTER");
    ASSERT_EQ(m_Commands.size(), 1u);
    EXPECT_EQ(m_Commands[0].size(), 255u);

    // Completion replaces the line by another path than typing or pasting, so the cap is checked
    // there as well: 400 characters become 255.
    m_Offered = {std::string(400, 'c')};
    Type("x");
    Press("INPUT_SPACE", kCtrl);
    EXPECT_EQ(Line(), std::string(255, 'c'));
    EXPECT_EQ(CommandLine().GetCursor(), 255u);
    // Deleting one character from the end shows that the cursor stood on the real end of the
    // shortened line.
    Press("INPUT_BACKSPACE");
    EXPECT_EQ(Line().size(), 254u);
    EXPECT_EQ(CommandLine().GetCursor(), 254u);
}

// A held key types again after 300 ms, then every 50 ms; a frame that
// repeats does not count its time.
TEST_F(ConsoleCommandLineTest, AHeldKeyRepeats)
{
    Key(true, "INPUT_A");
    std::vector<size_t> lengths;
    for (int frame = 0; frame < 9; ++frame) {
        Tick(100);
        lengths.push_back(Line().size());
    }
    // The press types the first character and the fifth frame the first repeat. After that one
    // frame counts its 100 ms, which is more than 50, and the next repeats without counting, so a
    // character comes every second frame.
    EXPECT_EQ(lengths, (std::vector<size_t>{1, 1, 1, 1, 2, 2, 3, 3, 4}));

    // Released, it stops; hidden, a held key still repeats.
    Key(false, "INPUT_A");
    for (int frame = 0; frame < 5; ++frame)
        Tick(100);
    EXPECT_EQ(Line().size(), 4u);
    // One frame shown and four hidden make five, just enough for the first repeat: one b from the
    // press and one from holding it.
    Key(true, "INPUT_B");
    Tick(100);
    Console()->Visible(false);
    for (int frame = 0; frame < 4; ++frame)
        Tick(100);
    EXPECT_EQ(Line(), "aaaabb");
}

// Keys held in the game never reach a command line that was not typed on.
TEST_F(ConsoleCommandLineTest, NothingRepeatsBeforeTheFirstKey)
{
    Console()->Visible(false);
    // The key goes down while the console is hidden, so it types nothing, and ten frames, well
    // past the delay, must not start a repeat.
    Key(true, "INPUT_0");
    for (int frame = 0; frame < 10; ++frame)
        Tick(100);
    EXPECT_EQ(Line(), "");
}

} // namespace
} // namespace tavik_test
