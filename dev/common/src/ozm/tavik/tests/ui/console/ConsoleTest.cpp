/*
 * Drives the console singleton with key presses and direct calls, then checks its pages, text,
 * scrolling, header strings and the input category it leaves behind. The ConsoleTest cases share a
 * fixture whose helpers press keys, collect what was received and read a page's lines back. Input
 * tests need a fixed order: the console must be active before the grave key can open it, and open
 * before other keys reach its line. Expected text is built from the page's own width, because
 * closed lines are padded with spaces. The last test needs no console and checks the value-to-text
 * conversions alone.
 */
#include "ConsoleFixture.h"

#include <ozm_tavik/ToString.h>

#include <base/Quaternion.h>
#include <base/Vector2.h>
#include <base/Vector3.h>
#include <base/Vector4.h>

#include <cstdio>
#include <cstring>

namespace tavik_test {
namespace {

using tavik::ConsoleHeader;

// A resource whose description is given by the test.
class DescribedResource : public tavik::Resource {
public:
    // Keeps the pointer and not a copy, so the text must outlive the resource. The tests pass
    // string literals, which do.
    explicit DescribedResource(const char* description) : m_Description(description) {}
    // Appends and does not assign, so whatever the caller's string already holds stays in front.
    // The last check in this document section of value texts relies on that: "text" becomes "text
    // more".
    void ToString(oxa::BasicString& out) override { out += m_Description; }

private:
    const char* m_Description;
};

// Copies the names in the container's own iteration order, so comparing the result with a list
// checks the order of the pages as well as which ones exist.
std::vector<std::string> PageNames()
{
    std::vector<std::string> names;
    for (const auto& entry : tavik::Console::GetSingletonInstance()->GetPages())
        names.emplace_back(entry.first.c_str());
    return names;
}

TEST_F(ConsoleTest, TheGraveKeyOpensAnActiveConsoleAndClosesItAgain)
{
    EXPECT_STREQ(Console()->GetName(), "Console");
    EXPECT_FALSE(Console()->IsVisible());
    Press("INPUT_GRAVE");
    EXPECT_FALSE(Console()->IsVisible()); // not active yet
    EXPECT_EQ(InputManager::GetCategory(), InputManager::CATEGORY_GAME);

    Console()->SetActive(true);
    Press("INPUT_GRAVE");
    EXPECT_TRUE(Console()->IsVisible());
    EXPECT_EQ(InputManager::GetCategory(), InputManager::CATEGORY_CONSOLE);
    // Drops what was recorded so far, so that the comparison below sees the events of INPUT_A
    // alone.
    Take();
    Press("INPUT_A"); // the console has the keys, the game none
    EXPECT_EQ(Line(), "a");
    EXPECT_EQ(Take(), (Strings{"key3 INPUT_A/0", "key2 INPUT_A/0"}));

    Press("INPUT_GRAVE");
    EXPECT_FALSE(Console()->IsVisible());
    EXPECT_EQ(InputManager::GetCategory(), InputManager::CATEGORY_GAME);
    // A closed console takes no keys: the line stays "a". It also shows that closing keeps the
    // text typed before.
    Press("INPUT_B");
    EXPECT_EQ(Line(), "a");

    // Showing and hiding by call must switch the input category just as the grave key does, or the
    // game would stay without input after a hide from code.
    Console()->Visible(true);
    EXPECT_EQ(InputManager::GetCategory(), InputManager::CATEGORY_CONSOLE);
    Console()->Visible(false);
    EXPECT_EQ(InputManager::GetCategory(), InputManager::CATEGORY_GAME);
}

// The console outlives the input manager: the next activation joins the new one.
TEST_F(ConsoleTest, AnActivationJoinsTheInputManagerOfTheMoment)
{
    InputManager::DestroySingletonInstance();
    InputManager::Init(nullptr);
    InputManager::Enable(true);
    Console()->SetActive(true);
    // SetActive(true) is not enough once the manager has been replaced: the key still does not
    // reach the console. Activate() is the call that connects it to the new manager.
    Press("INPUT_GRAVE");
    EXPECT_FALSE(Console()->IsVisible());
    Console()->Activate();
    Press("INPUT_GRAVE");
    EXPECT_TRUE(Console()->IsVisible());
}

TEST_F(ConsoleTest, PagesAreKeptInNameOrderAndStepThroughWrapping)
{
    EXPECT_STREQ(Console()->GetActivePage(), "default");
    Console()->AddPage("zeta");
    Console()->AddPage("alpha");
    Console()->AddPage("alpha");
    // The second "alpha" adds nothing, and adding pages before or after "default" in name order
    // does not move the active page.
    EXPECT_EQ(PageNames(), (std::vector<std::string>{"alpha", "default", "zeta"}));
    EXPECT_STREQ(Console()->GetActivePage(), "default");

    // From "default" the three forward steps give "zeta", wrap to "alpha" and return to "default".
    // The three backward steps give "alpha", wrap to "zeta" and return as well, so both ends of
    // the order are crossed in both directions.
    std::vector<std::string> visited;
    for (int i = 0; i < 3; ++i) {
        Console()->NextPage();
        visited.emplace_back(Console()->GetActivePage());
    }
    for (int i = 0; i < 3; ++i) {
        Console()->PrevPage();
        visited.emplace_back(Console()->GetActivePage());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"zeta", "alpha", "default", "alpha", "zeta", "default"}));

    // Activating a name that has no page creates it. The order is now alpha, default, new, zeta,
    // which makes four.
    Console()->ActivatePage("new");
    EXPECT_STREQ(Console()->GetActivePage(), "new");
    EXPECT_EQ(PageNames().size(), 4u);

    // Ctrl+Left and Ctrl+Right step through the pages from the keyboard.
    Show();
    // Left moves forward in name order, from "new" to "zeta", and Right moves back. The empty line
    // at the end shows that neither key edits the text while Ctrl is held.
    Press("INPUT_LEFT", WindowEvent::MODIFIER_CTRL);
    EXPECT_STREQ(Console()->GetActivePage(), "zeta");
    Press("INPUT_RIGHT", WindowEvent::MODIFIER_CTRL);
    EXPECT_STREQ(Console()->GetActivePage(), "new");
    EXPECT_EQ(Line(), "");
}

TEST_F(ConsoleTest, RemovingTheActivePageMovesOnAndRemovingTheLastLeavesNone)
{
    Console()->AddPage("other");
    // An unknown name is ignored. Removing the active page makes a remaining one active, and when
    // none remains the active name is an empty string and not a null pointer.
    Console()->RemovePage("missing");
    Console()->RemovePage("default");
    EXPECT_STREQ(Console()->GetActivePage(), "other");
    Console()->RemovePage("other");
    EXPECT_STREQ(Console()->GetActivePage(), "");
    EXPECT_TRUE(Console()->GetPages().empty());
    // Writes, scrolls, keys and drawing without a page do nothing.
    Console()->WriteLine("dropped");
    Console()->Print("dropped %d", 1);
    Console()->PageDown();
    Console()->Visible(true);
    Console()->Render();
    Press("INPUT_A");
    EXPECT_EQ(Line(), "");
    Console()->NextPage();
    EXPECT_STREQ(Console()->GetActivePage(), "");

    // After the device goes, the console works again with its default page.
    Console()->Shutdown();
    EXPECT_EQ(PageNames(), (std::vector<std::string>{"default"}));
    EXPECT_STREQ(Console()->GetActivePage(), "default");
    Console()->Write("back");
    EXPECT_EQ(Lines("default"), (std::vector<std::string>{"back"}));
}

TEST_F(ConsoleTest, WritesGoToTheActiveOrTheNamedPageAndNowhereElse)
{
    Console()->AddPage("log");
    Console()->Write("to active");
    Console()->WriteLine(" line");
    Console()->Write("to log", "log");
    Console()->WriteLine("to missing", "missing");
    // The cast picks the text overload, since a bare nullptr would fit the resource overload too.
    // A null text writes nothing.
    Console()->Write(static_cast<const char*>(nullptr));
    const size_t width = Page("default")->GetText().GetMaxChar();
    // "to active" has 9 characters and " line" has 5, so WriteLine pads the joined 14 with width -
    // 14 spaces. "to log" came through Write, stays open and gets no padding.
    EXPECT_EQ(Lines("default"), (std::vector<std::string>{"to active line" + std::string(width - 14, ' ')}));
    EXPECT_EQ(Lines("log"), (std::vector<std::string>{"to log"}));
    Console()->Clear("log");
    EXPECT_TRUE(Lines("log").empty());
    Console()->Clear();
    EXPECT_TRUE(Lines("default").empty());

    // Every page at once, the pages kept.
    Console()->Write("to active");
    Console()->Write("to log", "log");
    Console()->ClearPages();
    EXPECT_TRUE(Lines("default").empty());
    EXPECT_TRUE(Lines("log").empty());
    // Clearing empties the pages but does not remove them. The list also proves that the earlier
    // write to "missing" did not create a page.
    EXPECT_EQ(PageNames(), (std::vector<std::string>{"default", "log"}));

    // Ctrl+Delete clears the active page from the keyboard.
    Console()->Write("gone");
    Show();
    Press("INPUT_DELETE", WindowEvent::MODIFIER_CTRL);
    EXPECT_TRUE(Lines("default").empty());
}

TEST_F(ConsoleTest, PrintWritesLinesAndLeavesTheRestOpen)
{
    // One less than the width: a closed line holding a single character is that character plus
    // this padding.
    const std::string pad(Page("default")->GetText().GetMaxChar() - 1, ' ');
    Console()->PrintString("a\nb");
    EXPECT_EQ(Lines("default"), (std::vector<std::string>{"a" + pad, "b"}));
    // The text continues the open line "b", giving "bc=4". Those are 4 characters, so 3 of the
    // width - 1 padding spaces are dropped.
    Console()->Print("%s=%d\n", "c", 4);
    EXPECT_EQ(Lines("default"), (std::vector<std::string>{"a" + pad, "bc=4" + pad.substr(3)}));
    Console()->PrintString(nullptr);

    // Formatted text is cut at the buffer.
    Console()->Clear();
    // The 3000 characters have to exceed the print buffer for the cut to show. The terminator
    // takes one place, so kPrintBufferSize - 1 characters arrive. They are summed over the lines
    // because the page also splits them at its width, and the last line is open, so no padding
    // adds to the sum.
    Console()->Print("%s", std::string(3000, 'x').c_str());
    size_t total = 0;
    for (const std::string& line : Lines("default"))
        total += line.size();
    EXPECT_EQ(total, tavik::Console::kPrintBufferSize - 1);

    // Without an active page the text goes to the page "default".
    Console()->AddPage("only");
    // Both pages have to go: removing "default" alone would make "only" active, and the print
    // would then land there.
    Console()->RemovePage("default");
    Console()->RemovePage("only");
    Console()->AddPage("default");
    Console()->PrintString("kept");
    EXPECT_EQ(Lines("default"), (std::vector<std::string>{"kept"}));
}

TEST_F(ConsoleTest, ResourcesAreWrittenPieceByPiece)
{
    // The description is split at its newlines and the empty piece between the two is dropped, so
    // it yields "first" and "second" and no blank line.
    DescribedResource resource("first\n\nsecond");
    Console()->AddPage("log");
    Console()->Write(&resource);
    // Write leaves the line open after each piece, so the second joins the first. WriteLine closes
    // each piece instead, which gives two lines padded to the width: 5 spaces fewer for "first", 6
    // fewer for "second".
    EXPECT_EQ(Lines("default"), (std::vector<std::string>{"firstsecond"}));
    Console()->WriteLine(&resource, "log");
    const std::string pad(Page("log")->GetText().GetMaxChar(), ' ');
    EXPECT_EQ(Lines("log"), (std::vector<std::string>{"first" + pad.substr(5), "second" + pad.substr(6)}));
    // Neither a missing page nor a null resource may change anything, so the default page still
    // has its one line.
    Console()->Write(&resource, "missing");
    Console()->WriteLine(static_cast<tavik::Resource*>(nullptr));
    EXPECT_EQ(Lines("default").size(), 1u);
}

// 25 lines show at a time.
TEST_F(ConsoleTest, PagesScrollByTheScreenful)
{
    struct Case {
        int lines;
        std::vector<const char*> keys;
        std::vector<int32_t> firsts;
    };
    // The last screenful starts at lines - 25. With 60 lines the first page down makes the last
    // visible line, index 24, the first one; the second would reach 48 but stops at 60 - 25 = 35.
    // Paging up goes back 25 to 10 and then stops at 0. With 10 lines everything fits and the view
    // stays at 0.
    const Case cases[] = {
        {30, {"INPUT_PAGEDOWN", "INPUT_PAGEUP"}, {5, 0}},
        {60, {"INPUT_PAGEDOWN", "INPUT_PAGEDOWN", "INPUT_PAGEUP", "INPUT_PAGEUP"}, {24, 35, 10, 0}},
        {10, {"INPUT_PAGEDOWN", "INPUT_PAGEUP"}, {0, 0}},
    };
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Each case starts from an empty page, so neither the lines nor the scroll position of the
        // case before it count.
        Console()->Clear();
        for (int i = 0; i < c.lines; ++i)
            Console()->WriteLine("line");
        std::vector<int32_t> firsts;
        for (const char* key : c.keys) {
            Press(key);
            firsts.push_back(Page("default")->GetFirstVisibleLine());
        }
        EXPECT_EQ(firsts, c.firsts);
    }
    // A print scrolls down.
    Console()->Clear();
    for (int i = 0; i < 40; ++i)
        Console()->WriteLine("line");
    // The print makes 41 lines, and the last screenful of those starts at 41 - 25 = 16. The
    // closing newline does not open an empty line, which would have made it 17.
    Console()->PrintString("more\n");
    EXPECT_EQ(Page("default")->GetFirstVisibleLine(), 16);
}

TEST_F(ConsoleTest, TheRateIsTheFramesDrawnOverTheWallTime)
{
    // A hand-driven clock in microseconds. The reader captures the variable by reference, so each
    // addition to it is what the header reads next, and the test does not depend on real time.
    uint64_t now = 1000000;
    ConsoleHeader::SetClockReader([&now] { return now; });
    ConsoleHeader::ResetFrameRate();
    // Frames every 1000/60 ms, as paced: however short each frame's own work,
    // the rate is the frames over the time they took.
    const auto drawFrames = [&now](int frames, uint64_t microsecondsApart) {
        for (int i = 0; i < frames; ++i) {
            now += microsecondsApart;
            ConsoleHeader::ComputeFps();
        }
    };
    // 29 frames make 483343 microseconds, still inside the half-second window, so the rate stays
    // 0. The 30th brings it to 500010 and closes the window: 30 / 0.50001 is about 60.
    drawFrames(29, 16667);
    EXPECT_FLOAT_EQ(ConsoleHeader::GetFps(), 0.0f) << "a rate before its first window is over";
    drawFrames(1, 16667);
    EXPECT_NEAR(ConsoleHeader::GetFps(), 60.0f, 0.01f);
    EXPECT_STREQ(ConsoleHeader::FpsText().c_str(), "FPS: 60.00 TIME: 16.67 ms");
    // The rate holds through a window and follows the next one whole.
    drawFrames(10, 50000);
    EXPECT_NEAR(ConsoleHeader::GetFps(), 20.0f, 0.01f);
    // A stall is part of the time the player waited.
    drawFrames(1, 900000);
    EXPECT_NEAR(ConsoleHeader::GetFps(), 1.0f / 0.9f, 0.01f);

    // The hidden time before an opening is not counted.
    Console()->Visible(false);
    now += 10000000;
    Console()->Visible(true);
    drawFrames(15, 33334);
    EXPECT_NEAR(ConsoleHeader::GetFps(), 30.0f, 0.01f);
    // Frames too close for the clock to part them add to the window.
    drawFrames(20, 0);
    drawFrames(1, 500000);
    EXPECT_NEAR(ConsoleHeader::GetFps(), 42.0f, 0.01f);
}

TEST_F(ConsoleTest, TheHeaderShowsTheCameraAndTheNode)
{
    tavik::Camera* camera = tavik::Camera::GetSingletonInstance();
    camera->SetPitch(12.5f);
    camera->SetYaw(30.0f);
    camera->SetFOV(45.0f);
    EXPECT_STREQ(ConsoleHeader::OrientationText().c_str(), "PITCH: 12.5 YAW: 30.0");
    EXPECT_STREQ(ConsoleHeader::FovText().c_str(), "FOV: 45.00");
    // Taken before a node is entered, so the node name is empty and only the spaces around it
    // remain.
    EXPECT_STREQ(Page("default")->GetHeader().ToString().c_str(), "PAGE NAME: default   NODE NAME:    FPS: 0.00");

    EXPECT_STREQ(ConsoleHeader::NodeNameText().c_str(), "");
    // A fatal failure inside the helper returns from the helper alone. The macro ends the test as
    // well, before the current context is used below.
    ASSERT_NO_FATAL_FAILURE(EnterNode());
    EXPECT_STREQ(ConsoleHeader::NodeNameText().c_str(), Manager()->GetCurrentContext()->GetName());
    EXPECT_STRNE(ConsoleHeader::NodeNameText().c_str(), "");
}

TEST(ConsoleToStringTest, ValuesReadAsTheConsoleShowsThem)
{
    // One string serves all the calls: the starting "old" and each earlier result must be
    // replaced, not added to.
    oxa::BasicString out("old");
    tavik::ToString::ToTypeString(out, true);
    EXPECT_STREQ(out.c_str(), "true");
    // Unsigned 32-bit values are shown as signed, so all bits set reads as -1.
    tavik::ToString::ToTypeString(out, uint32_t{0xFFFFFFFFu});
    EXPECT_STREQ(out.c_str(), "-1");
    tavik::ToString::ToTypeString(out, int8_t{-5});
    EXPECT_STREQ(out.c_str(), "-5");
    tavik::ToString::ToTypeString(out, 0.5f);
    EXPECT_STREQ(out.c_str(), "0.500000");
    tavik::ToString::ToTypeString(out, oxa::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_STREQ(out.c_str(), "1.000000, 2.000000, 3.000000");
    // The widest values are not cut.
    tavik::ToString::ToTypeString(out, oxa::Vector4(-3e38f, -3e38f, -3e38f, -3e38f));
    char expected[512];
    std::snprintf(expected, sizeof expected, "%f, %f, %f, %f", -3e38, -3e38, -3e38, -3e38);
    EXPECT_EQ(std::strlen(out.c_str()), std::strlen(expected));
    tavik::ToString::ToTypeString(out, static_cast<const char*>(nullptr));
    EXPECT_STREQ(out.c_str(), "");
    tavik::ToString::ToTypeString(out, "text");
    // A quaternion has no text form here and leaves the string as it was, unlike a null text,
    // which empties it.
    tavik::ToString::ToTypeString(out, oxa::Quaternion());
    EXPECT_STREQ(out.c_str(), "text");
    DescribedResource resource(" more");
    tavik::ToString::ToTypeString(out, &resource);
    EXPECT_STREQ(out.c_str(), "text more");
}

} // namespace
} // namespace tavik_test
