// The demo played as a person plays it: the real program in a real window,
// driven only through the X server (pointer moves, a tap of the button, the
// Escape key), watched only through the window's picture. No input script
// and no engine clock: the game runs on the wall clock, at the machine's
// pace, so every step waits for what it expects with a generous limit.

#include "PlayTest.h"

#include <gtest/gtest.h>

namespace play_test {
namespace {

class PlayByHandTest : public PlayTest {
};

// The share of the view's top rows (above the start node's door) in the
// courtyard's sky blue, which no room shows there (the hall's archway, of a
// like blue, lies lower).
double Sky(const Picture& picture)
{
    uint64_t sky = 0, total = 0;
    for (uint32_t y = picture.height / 12; y < picture.height / 5 && y < picture.height; ++y)
        for (uint32_t x = 0; x < picture.width; ++x, ++total) {
            const uint32_t p = picture.At(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            sky += b >= 90 && b > r + 25 && b > g + 10;
        }
    return total ? double(sky) / double(total) : 0.0;
}

// A part of the in-game menu's "Save" button (from 80, 137 to 280, 180 in
// the window's pixels) that the cursor does not cover once it points at the
// button's left.
constexpr Region kSaveButtonRight{225, 140, 275, 177};
// Below the menu's first two buttons, where the save page differs.
constexpr Region kBelowSave{60, 190, 300, 470};
// Around the middle of the window, where the cursor is when the menu opens;
// the menu itself leaves it black.
constexpr Region kMiddle{350, 250, 450, 350};

// The share of the region that is not black.
double Lit(const Picture& picture, Region region)
{
    uint64_t lit = 0, total = 0;
    for (uint32_t y = region.top; y < region.bottom && y < picture.height; ++y)
        for (uint32_t x = region.left; x < region.right && x < picture.width; ++x, ++total) {
            const uint32_t p = picture.At(x, y);
            lit += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 60;
        }
    return total ? double(lit) / double(total) : 0.0;
}

TEST_F(PlayByHandTest, TheMouseTurnsTheViewATapOpensTheDoorAndEscapeOpensTheMenuWhoseSaveLightsAndOpens)
{
    DemoSession& game = *m_Session;
    ASSERT_TRUE(game.Start()) << "no game window\n" << game.Output();
    ASSERT_TRUE(game.WaitForTheLookAround()) << "the start node's look around did not end\n" << game.Output();
    const Picture door = game.Now();
    ASSERT_GT(Sky(door), 0.1) << "the start node is not the courtyard";

    // The mouse turns the view (free look), and back to the door.
    game.Move(12, 0, 20);
    EXPECT_TRUE(game.Poll(60.0, [&] { return game.Grab() && Changed(door, game.Now()) > 0.2; }))
        << "the mouse did not turn the view\n" << game.Output();
    ASSERT_TRUE(game.WaitStill(1.0, 60.0));
    game.Move(-12, 0, 20);
    ASSERT_TRUE(game.WaitStill(1.0, 60.0));
    EXPECT_LT(Changed(door, game.Now()), 0.1) << "the view did not come back to the door";

    // One tap, its press and release together: through the door into the
    // hall, where the courtyard's sky is seen no more.
    game.Screen().Click(1);
    ASSERT_TRUE(game.Poll(120.0, [&] { return game.Grab() && Dark(game.Now()) < 0.9 && Sky(game.Now()) < 0.02; }))
        << "the tap on the door did not lead into the hall\n" << game.Output();

    // Escape opens the in-game menu once the room takes input again (a key
    // pressed while a node changes is not heard): mostly black, its buttons
    // at the left. The key is held until the menu shows: a key let go before
    // the game's next frame is no key press. The hall's lantern video and
    // bell-ringer play on, so its picture never keeps still: the look at
    // the lantern is given its time.
    SleepSeconds(3.0);
    bool menu = false;
    for (int attempt = 0; attempt < 6 && !menu; ++attempt) {
        const Picture room = game.Now();
        game.Screen().Key("Escape", true);
        menu = game.Poll(20.0, [&] {
            return game.Grab() && Dark(game.Now()) > 0.6 && Changed(room, game.Now()) > 0.3;
        });
        game.Screen().Key("Escape", false);
    }
    ASSERT_TRUE(menu) << "Escape did not open the menu\n" << game.Output();
    ASSERT_TRUE(game.WaitStill(1.0, 60.0));
    // The player sees where he points: a cursor in the middle, shown again
    // by a nudge of the mouse (it fades while the mouse rests).
    game.Move(2, 0, 1);
    game.Move(-2, 0, 1);
    EXPECT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Lit(game.Now(), kMiddle) > 0.02; }))
        << "no cursor is seen in the menu";

    // The pointer put on "Save" (the hand is where it points): the button
    // lights.
    const Picture opened = game.Now();
    int left = 0, top = 0;
    ASSERT_TRUE(game.Screen().WindowOrigin(left, top));
    game.Screen().MovePointerTo(left + 108, top + 158);
    game.Move(1, 0, 2);
    EXPECT_TRUE(game.Poll(30.0, [&] { return game.Grab() && Changed(opened, game.Now(), kSaveButtonRight) > 0.3; }))
        << "\"Save\" did not light under the pointer\n" << game.Output();
    ASSERT_TRUE(game.WaitStill(1.0, 60.0));
    const Picture lit = game.Now();

    // A tap on it: the save page.
    game.Screen().Click(1);
    EXPECT_TRUE(game.Poll(60.0, [&] { return game.Grab() && Changed(lit, game.Now(), kBelowSave) > 0.2; }))
        << "the tap on \"Save\" did not open the save page\n" << game.Output();
}

} // namespace
} // namespace play_test
