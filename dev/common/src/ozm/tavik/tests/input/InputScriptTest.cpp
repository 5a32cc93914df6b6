/*
 * Feeds input scripts as text to the parser and checks the window events that come out, their
 * frames and the warnings for bad lines. The two Describe functions turn parsed entries into short
 * strings, so a whole script is compared with one list and a mismatch can be read in the test
 * output. Parse returns the number of lines it refused, and the entries it keeps are ordered by
 * frame. TakeDue then hands them out by frame, appending to the caller's vector, and IsFinished
 * tells when none are left.
 */
#include "../TavikTestUtil.h"

#include <ozm_tavik/InputScript.h>
#include <ozm_tavik/KeyTable.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik_test {
namespace {

using orvo_app::WindowEvent;
using tavik::InputScript;

// An event as one short text, for comparisons.
std::string Describe(const InputScript::Entry& entry)
{
    const WindowEvent& e = entry.m_Event;
    std::string text = std::to_string(entry.m_Frame) + " ";
    switch (e.type) {
    case WindowEvent::TYPE_KEY_DOWN:
    case WindowEvent::TYPE_KEY_UP: {
        tavik::KeyEvent::KeyType key = 0;
        tavik::KeyTable::FromKeyValue(e.key, key);
        return text + (e.type == WindowEvent::TYPE_KEY_DOWN ? "down " : "up ") + tavik::KeyTable::GetName(key) + " " +
               std::to_string(e.modifiers);
    }
    case WindowEvent::TYPE_BUTTON_DOWN:
        return text + "button down " + std::to_string(e.button);
    case WindowEvent::TYPE_BUTTON_UP:
        return text + "button up " + std::to_string(e.button);
    case WindowEvent::TYPE_MOTION:
        return text + "motion " + std::to_string(e.x) + " " + std::to_string(e.y);
    // The wheel amount travels in y, so "move 0 0 -2" shows up as "wheel -2" after its motion.
    case WindowEvent::TYPE_WHEEL:
        return text + "wheel " + std::to_string(e.y);
    case WindowEvent::TYPE_TEXT:
        return text + "text " + e.text;
    case WindowEvent::TYPE_CLOSE:
        return text + "close";
    default:
        return text + "?";
    }
}

std::vector<std::string> Describe(const InputScript& script)
{
    std::vector<std::string> all;
    for (const InputScript::Entry& entry : script.GetEntries())
        all.push_back(Describe(entry));
    return all;
}

TEST(InputScriptTest, EveryEventReadsIntoItsWindowEventInFrameOrder)
{
    WarningRecorder warnings;
    InputScript script;
    EXPECT_EQ(0u, script.Parse("; comment only\n"
                               "\n"
                               "5 close\n"
                               "1 keydown INPUT_ESCAPE\n"
                               "1 keyup INPUT_F12 cas ; trailing comment\r\n"
                               "  2\tbuttondown 2\n"
                               "2 buttonup 0\n"
                               "3 move -5 7\n"
                               "3 move 0 0 -2\n"
                               "4 text \"a;b \xC3\xA9\"\n"
                               "4 text \"\""));
    // The close of frame 5 is written first but comes out last, while events of one frame keep
    // their written order. The letters "cas" add up to modifiers 7, a move with a third number
    // gives a motion and a wheel event, and the empty text gives no event. A semicolon inside
    // quotes is text and starts no comment.
    EXPECT_EQ((std::vector<std::string>{"1 down INPUT_ESCAPE 0", "1 up INPUT_F12 7", "2 button down 2",
                                        "2 button up 0", "3 motion -5 7", "3 motion 0 0", "3 wheel -2",
                                        "4 text a;b \xC3\xA9", "5 close"}),
              Describe(script));
    EXPECT_EQ(0u, warnings.Count());
}

TEST(InputScriptTest, AMalformedLineIsReportedWithItsNumberAndSkipped)
{
    // Among the cases: the modifiers must be one word, so "c s" fails; button 3 fails where 0 and
    // 2 are accepted above; quotes belong to texts alone; \xC3 followed by a bracket is a broken
    // UTF-8 sequence; and the last frame number does not fit in 32 bits.
    const char* malformed[] = {
        "keydown INPUT_A",         "x keydown INPUT_A",         "-1 close",
        "1",                       "1 jump",                    "1 keydown",
        "1 keydown INPUT_NOPE",    "1 keydown INPUT_A x",       "1 keydown INPUT_A c s",
        "1 buttondown 3",          "1 buttondown",              "1 buttondown -1",
        "1 move 1",                "1 move 1 2 3 4",            "1 move 1.5 2",
        "1 text unquoted",         "1 text \"unclosed",         "1 text \"\xC3(\"",
        "1 close now",             "1 \"keydown\" INPUT_A",     "1 keydown \"INPUT_A\"",
        "99999999999 close",
    };
    for (const char* line : malformed) {
        WarningRecorder warnings;
        InputScript script;
        // The bad line stands between two good ones, which shows that reading goes on after it and
        // that line numbers count from 1.
        EXPECT_EQ(1u, script.Parse(std::string("0 close\n") + line + "\n2 close")) << line;
        EXPECT_EQ((std::vector<std::string>{"0 close", "2 close"}), Describe(script)) << line;
        ASSERT_EQ(1u, warnings.Count()) << line;
        EXPECT_TRUE(warnings.Contains("line 2")) << warnings.Texts()[0];
    }
    // A zero byte inside a text, then bytes that are no UTF-8 (a run of such
    // bytes as long as an event's text made the cutting of the text into
    // events loop for ever).
    WarningRecorder warnings;
    InputScript script;
    // The zero byte is added as a counted string, because a plain literal would end there when
    // converted.
    const std::string text = "0 close\n1 text \"a" + std::string(1, '\0') + std::string("\xFF\xA8") + "\"\n2 close";
    EXPECT_EQ(1u, script.Parse(text));
    EXPECT_EQ((std::vector<std::string>{"0 close", "2 close"}), Describe(script));
    EXPECT_TRUE(warnings.Contains("line 2"));
}

TEST(InputScriptTest, LongTextIsCutIntoEventsOnWholeCharacters)
{
    InputScript script;
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "\xC3\xA9"; // 40 bytes of two-byte characters
    script.Parse("1 text \"" + text + "\"");
    ASSERT_EQ(2u, script.GetEntries().size());
    // The 40 bytes split into 30 and 10, that is 15 and 5 characters. An odd size here would mean
    // that a character was cut in half.
    EXPECT_EQ(30u, std::string(script.GetEntries()[0].m_Event.text).size());
    EXPECT_EQ(text, std::string(script.GetEntries()[0].m_Event.text) + script.GetEntries()[1].m_Event.text);
}

TEST(InputScriptTest, DueEventsAreTakenOnceUpToTheFrame)
{
    InputScript script;
    script.Parse("0 buttondown 0\n2 buttonup 0\n2 close\n7 buttondown 1");
    std::vector<WindowEvent> due;
    script.TakeDue(1, due);
    EXPECT_EQ(1u, due.size());
    // Asking again for the same frame adds nothing. The vector is not cleared between calls, so
    // the sizes are running totals: 1, 1, 3 after both events of frame 2, and 4 at the end.
    script.TakeDue(1, due);
    EXPECT_EQ(1u, due.size());
    script.TakeDue(5, due);
    EXPECT_EQ(3u, due.size());
    EXPECT_FALSE(script.IsFinished());
    script.TakeDue(7, due);
    EXPECT_EQ(4u, due.size());
    EXPECT_TRUE(script.IsFinished());
}

} // namespace
} // namespace tavik_test
