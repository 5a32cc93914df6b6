// The mouse and the keys as a person uses them, in the real program's
// window under Xvfb, driven only through the X server's test extension: the
// pointer captured in free look and turned all round, free and hidden over
// the menu with the hand where it points, keys tapped as `xdotool key` taps
// them (press and release at once), and the debug console's key.

#include "PlayTest.h"

#include <gtest/gtest.h>

#include <memory>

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
