// The mouse and the keys as a person uses them, in the real program's
// window under Xvfb, driven only through the X server's test extension: the
// pointer captured in free look and turned all round, free and hidden over
// the menu with the hand where it points, the pointer brought into the
// window in one move, a slider dragged, keys tapped as `xdotool key` taps
// them (press and release at once), typed a millisecond apart, and the
// debug console's key.

#include "PlayTest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

namespace play_test {
namespace {

// The in-game menu's "Save" button (from 80, 137 to 280, 180 in the
// window's pixels) and the part of it the hand leaves uncovered when it
// points at the button's left end.
constexpr int kSaveLeftX = 110;
constexpr int kSaveY = 158;
constexpr Region kSaveButtonRight{225, 140, 275, 177};
// Below the menu's first two buttons, where the save page differs.
constexpr Region kBelowSave{60, 190, 300, 470};
// The console's header line along the top of the window.
constexpr Region kConsoleHeader{0, 0, 800, 60};
// The console's first lines of output, under its header, and its command
// line, bottom left.
constexpr Region kConsoleOutput{0, 44, 800, 110};
constexpr Region kConsoleCommandLine{10, 540, 125, 575};
// The in-game menu's "Options"; the option pages' tab of the graphics and
// the box of its effects (whose inside fills when ticked).
constexpr int kOptionsX = 180;
constexpr int kOptionsY = 338;
constexpr int kGraphicsTabX = 303;
constexpr int kGraphicsTabY = 68;
constexpr int kEffectsBoxX = 69;
constexpr int kEffectsBoxY = 357;
constexpr Region kEffectsBoxInside{57, 347, 82, 368};
// The cursor page's first slider: its knob, and the row it moves along.
constexpr int kCursorKnobX = 307;
constexpr int kCursorKnobY = 213;
constexpr Region kCursorSliderRow{200, 197, 600, 230};
// A place of the window where the hand covers nothing that is looked at.
constexpr int kAsideX = 740;
constexpr int kAsideY = 580;

// The yellow of a ticked box and the blue of a slider's knob.
bool Yellow(uint32_t pixel)
{
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return r >= 160 && g >= 130 && b < r - 40;
}
bool KnobBlue(uint32_t pixel)
{
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return b >= 50 && b > r + 15 && b >= g && r < 140;
}

double Share(const Picture& picture, Region region, bool (*test)(uint32_t))
{
    uint32_t passed = 0, total = 0;
    for (uint32_t y = region.top; y < region.bottom && y < picture.height; ++y)
        for (uint32_t x = region.left; x < region.right && x < picture.width; ++x, ++total)
            passed += test(picture.At(x, y)) ? 1 : 0;
    return total ? double(passed) / total : 0.0;
}

// The middle column of the knob's pixels in the row; negative without any.
double KnobX(const Picture& picture)
{
    // The knob's columns only: the rail's groove under it is of the same
    // blue, but a few pixels high where the knob is many.
    constexpr uint32_t kTallerThanTheGroove = 8;
    double sum = 0.0;
    uint32_t count = 0;
    for (uint32_t x = kCursorSliderRow.left; x < kCursorSliderRow.right; ++x) {
        uint32_t column = 0;
        for (uint32_t y = kCursorSliderRow.top; y < kCursorSliderRow.bottom; ++y)
            column += KnobBlue(picture.At(x, y)) ? 1 : 0;
        if (column >= kTallerThanTheGroove) {
            sum += double(x) * column;
            count += column;
        }
    }
    return count ? sum / count : -1.0;
}

class PointerAndKeysByHandTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        if (!IsSkipped())
            StartAtTheDoor();
    }

    // A key pressed and let go at once.
    void Tap(const char* key)
    {
        m_Session->Screen().Key(key, true);
        m_Session->Screen().Key(key, false);
    }

    // Text typed key by key, a press and a release each, `gap` seconds
    // between one event and the next, Shift held for capitals and brackets
    // (on the 9 and 0 keys), as `xdotool type --delay` types.
    void Type(const std::string& text, double gap)
    {
        ScreenDriver& screen = m_Session->Screen();
        auto send = [&](const char* key, bool press) {
            screen.Key(key, press);
            SleepSeconds(gap);
        };
        for (const char c : text) {
            const bool shift = std::isupper(static_cast<unsigned char>(c)) || c == '(' || c == ')';
            const std::string key =
                c == '(' ? "9" : c == ')' ? "0" : std::string(1, static_cast<char>(std::tolower(c)));
            if (shift)
                send("Shift_L", true);
            send(key.c_str(), true);
            send(key.c_str(), false);
            if (shift)
                send("Shift_L", false);
        }
    }

    // Escape, then "Options": the option pages, the cursor page first.
    bool OpenTheOptions()
    {
        DemoSession& game = *m_Session;
        if (!OpenTheMenuByATap() || !game.WaitStill(1.0, 60.0))
            return false;
        const Picture menu = game.Now();
        for (int attempt = 0; attempt < 5; ++attempt) {
            PointAt(kOptionsX, kOptionsY);
            SleepSeconds(0.3);
            game.Screen().Click(1);
            if (game.Poll(8.0, [&] { return game.Grab() && Changed(menu, game.Now()) > 0.1; }))
                return game.WaitStill(1.0, 60.0);
        }
        return false;
    }

    bool OpenTheMenuByATap()
    {
        DemoSession& game = *m_Session;
        const Picture room = game.Now();
        Tap("Escape");
        return game.Poll(20.0,
                         [&] { return game.Grab() && Dark(game.Now()) > 0.6 && Changed(room, game.Now()) > 0.3; });
    }

};

TEST_F(PointerAndKeysByHandTest, FreeLookCapturesThePointerAndTurnsAFullCircleByRelativeMoves)
{
    DemoSession& game = *m_Session;
    const Picture door = game.Now();
    bool shown = true;
    if (game.Screen().PointerShown(shown)) {
        EXPECT_FALSE(shown) << "the system's arrow shows over the window in free look";
    }

    // The view turns 0.33 degrees for each pixel of the impulse the mouse
    // gives, which decays at the inertia level of 7 a second: a pixel turns
    // it 0.33 / 7 degrees in all, and a whole turn takes 7636 pixels, many
    // times the screen's width. Half way round the door is out of sight, all
    // the way round it is back.
    game.Move(20, 0, 190);
    ASSERT_TRUE(game.WaitStill(1.0, 60.0));
    EXPECT_GT(Changed(door, game.Now()), 0.3) << "half a turn still shows the door";
    game.Move(20, 0, 191);
    game.Move(16, 0, 1);
    ASSERT_TRUE(game.WaitStill(1.0, 60.0));
    EXPECT_LT(Changed(door, game.Now()), 0.1) << "a whole turn did not come back to the door\n" << game.Output();
}

TEST_F(PointerAndKeysByHandTest, TappedEscapeOpensTheMenuWhereTheHandIsOnThePointerAndAClickThereActs)
{
    DemoSession& game = *m_Session;
    ASSERT_TRUE(OpenTheMenuByATap()) << "a tap of Escape did not open the menu\n" << game.Output();
    ASSERT_TRUE(game.WaitStill(1.0, 60.0));
    const Picture opened = game.Now();

    // The pointer put on "Save": the button lights under it, the arrow is
    // not shown.
    PointAt(kSaveLeftX, kSaveY);
    EXPECT_TRUE(game.Poll(30.0, [&] { return game.Grab() && Changed(opened, game.Now(), kSaveButtonRight) > 0.3; }))
        << "\"Save\" did not light under the pointer\n" << game.Output();
    bool shown = true;
    if (game.Screen().PointerShown(shown)) {
        EXPECT_FALSE(shown) << "the system's arrow shows over the menu";
        // Off the window the system's arrow is the system's again.
        game.Screen().MovePointerTo(2, 2);
        EXPECT_TRUE(game.Screen().PointerShown(shown) && shown) << "no arrow off the window";
        PointAt(kSaveLeftX, kSaveY);
    }
    ASSERT_TRUE(game.WaitStill(1.0, 60.0));
    const Picture lit = game.Now();

    // A click there: the save page.
    game.Screen().Click(1);
    EXPECT_TRUE(game.Poll(60.0, [&] { return game.Grab() && Changed(lit, game.Now(), kBelowSave) > 0.2; }))
        << "the click on \"Save\" did not open the save page\n" << game.Output();
}

TEST_F(PointerAndKeysByHandTest, EscapeTappedInTheMenuResumesTheGame)
{
    DemoSession& game = *m_Session;
    const Picture door = game.Now();
    ASSERT_TRUE(OpenTheMenuByATap()) << "a tap of Escape did not open the menu\n" << game.Output();
    ASSERT_TRUE(game.WaitStill(1.0, 60.0));
    Tap("Escape");
    EXPECT_TRUE(
        game.Poll(60.0, [&] { return game.Grab() && Dark(game.Now()) < 0.9 && Changed(door, game.Now()) < 0.2; }))
        << "Escape in the menu did not resume the game\n" << game.Output();
    // And again: the menu opens on the first tap every time.
    ASSERT_TRUE(game.WaitStill(1.0, 60.0));
    EXPECT_TRUE(OpenTheMenuByATap()) << "the second tap of Escape did not open the menu\n" << game.Output();
}

TEST_F(PointerAndKeysByHandTest, ThePointerBroughtIntoTheWindowInOneMoveIsWhereTheHandIsAndClicks)
{
    DemoSession& game = *m_Session;
    ASSERT_TRUE(OpenTheOptions()) << "the option pages did not open\n" << game.Output();
    const Picture cursorPage = game.Now();
    PointAt(kGraphicsTabX, kGraphicsTabY);
    SleepSeconds(0.3);
    game.Screen().Click(1);
    ASSERT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Changed(cursorPage, game.Now()) > 0.05; }))
        << "the graphics page did not open\n" << game.Output();
    ASSERT_TRUE(game.WaitStill(1.0, 60.0));
    ASSERT_LT(Share(game.Now(), kEffectsBoxInside, Yellow), 0.2) << "the effects start ticked";

    // Off the window, then straight onto the box, no further move, and a
    // click a moment later.
    game.Screen().MovePointerTo(2, 2);
    SleepSeconds(0.5);
    game.Screen().MovePointerTo(m_OriginX + kEffectsBoxX, m_OriginY + kEffectsBoxY);
    SleepSeconds(0.3);
    game.Screen().Click(1);
    SleepSeconds(0.3);
    PointAt(kAsideX, kAsideY);
    EXPECT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Share(game.Now(), kEffectsBoxInside, Yellow) > 0.6; }))
        << "the click where the pointer came in did not tick the effects\n" << game.Output();
}

TEST_F(PointerAndKeysByHandTest, ASliderDraggedGoesWithThePointerOneToOne)
{
    DemoSession& game = *m_Session;
    ASSERT_TRUE(OpenTheOptions()) << "the option pages did not open\n" << game.Output();
    PointAt(kAsideX, kAsideY);
    ASSERT_TRUE(game.WaitStill(1.0, 60.0));
    const double before = KnobX(game.Now());
    ASSERT_GT(before, 0.0) << "no knob in the cursor slider's row";

    // The knob taken and carried 100 pixels to the right, 5 at a time.
    PointAt(kCursorKnobX, kCursorKnobY);
    SleepSeconds(0.3);
    game.Screen().Button(1, true);
    SleepSeconds(0.3);
    constexpr int kDrag = 100;
    for (int moved = 5; moved <= kDrag; moved += 5) {
        game.Screen().MovePointerTo(m_OriginX + kCursorKnobX + moved, m_OriginY + kCursorKnobY);
        SleepSeconds(0.03);
    }
    SleepSeconds(0.3);
    game.Screen().Button(1, false);
    SleepSeconds(0.3);
    PointAt(kAsideX, kAsideY);
    ASSERT_TRUE(game.WaitStill(1.0, 60.0));
    EXPECT_NEAR(before + kDrag, KnobX(game.Now()), 6.0) << "the knob did not go as far as the pointer";
}

TEST_F(PointerAndKeysByHandTest, ACommandTypedAMillisecondAKeyArrivesAsTyped)
{
    DemoSession& game = *m_Session;
    const Picture room = game.Now();
    Tap("grave");
    ASSERT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Changed(room, game.Now(), kConsoleHeader) > 0.01; }))
        << "the grave key did not open the console\n" << game.Output();
    ASSERT_TRUE(game.WaitStill(0.5, 60.0));

    // Typed slowly, a key at a time per frame: what the command line and
    // the command's answer look like.
    const std::string command = "EngineVersion()";
    Type(command, 0.04);
    ASSERT_TRUE(game.WaitStill(0.5, 60.0));
    const Picture slowLine = game.Now();
    Tap("Return");
    ASSERT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Changed(slowLine, game.Now(), kConsoleOutput) > 0.001; }))
        << "the command gave no answer\n" << game.Output();
    ASSERT_TRUE(game.WaitStill(0.5, 60.0));
    const Picture slowAnswer = game.Now();
    // Ctrl and Delete clear the page.
    game.Screen().Key("Control_L", true);
    Tap("Delete");
    game.Screen().Key("Control_L", false);
    ASSERT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Changed(slowAnswer, game.Now(), kConsoleOutput) > 0.001; }))
        << "Ctrl and Delete did not clear the console\n" << game.Output();

    // A millisecond between keys: several in each frame, the same letters
    // again within one, all in order.
    Type(command, 0.001);
    ASSERT_TRUE(game.WaitStill(0.5, 60.0));
    EXPECT_LT(Changed(slowLine, game.Now(), kConsoleCommandLine), 0.002) << "the fast command line differs";
    Tap("Return");
    EXPECT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Changed(slowAnswer, game.Now(), kConsoleOutput) < 0.0005; }))
        << "the command typed fast did not give the same answer\n" << game.Output();
}

TEST_F(PointerAndKeysByHandTest, TheGraveKeyOpensAndClosesTheConsole)
{
    DemoSession& game = *m_Session;
    const Picture room = game.Now();
    Tap("grave");
    EXPECT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Changed(room, game.Now(), kConsoleHeader) > 0.01; }))
        << "the grave key did not open the console\n" << game.Output();
    ASSERT_TRUE(game.WaitStill(0.5, 60.0));
    Tap("grave");
    EXPECT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Changed(room, game.Now(), kConsoleHeader) < 0.002; }))
        << "the grave key did not close the console\n" << game.Output();
}

} // namespace
} // namespace play_test
