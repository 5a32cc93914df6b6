// The controls as a person's hands meet them, in the real program's window
// under Xvfb, driven only through the X server's test extension: the right
// button switching between looking and pointing, press after press, at the
// start node, the hall and the chest room; and a move and a click sent in one
// request, as a tablet, a remote desktop or `xdotool mousemove X Y click 1`
// sends them, from inside the window and from outside it.

#include "PlayTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace play_test {
namespace {

// The view's upper rows, above the hand wherever the controls put it in
// these checks (its forefinger's tip at the middle of the window or level
// with it, the hand below).
constexpr Region kAboveTheHand{0, 60, 800, 220};
// The start node's sky along the top of its view, gone once the door has
// taken the player into the hall.
constexpr Region kTopOfTheView{0, 50, 800, 120};
// The start node's door, in the middle of the view once its look around is
// over, and a place of its sky above it.
constexpr int kDoorX = 400;
constexpr int kDoorY = 300;
constexpr int kSkyX = 400;
constexpr int kSkyY = 70;

bool SkyBlue(uint32_t p)
{
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return b >= 90 && b > r + 25 && b > g + 10;
}

double Share(const Picture& picture, Region region, bool (*test)(uint32_t))
{
    uint32_t passed = 0, total = 0;
    for (uint32_t y = region.top; y < region.bottom && y < picture.height; ++y)
        for (uint32_t x = region.left; x < region.right && x < picture.width; ++x, ++total)
            passed += test(picture.At(x, y)) ? 1 : 0;
    return total ? double(passed) / total : 0.0;
}

// The hand's skin.
bool Skin(uint32_t p)
{
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r >= 110 && g > 0.68 * r && g < 0.9 * r && b > 0.5 * r && b < 0.78 * r;
}

class ControlsByHandTest : public PlayTest {
protected:
    // The game started at a node and left to settle: its entry look over,
    // only its loops and videos still moving.
    void StartAt(const std::string& node)
    {
        DemoSession& game = *m_Session;
        if (node.empty()) {
            StartAtTheDoor();
            return;
        }
        ASSERT_TRUE(game.Start({"-set_initial_context", node})) << "no game window\n" << game.Output();
        ASSERT_TRUE(game.Poll(120.0, [&] { return game.Grab() && Dark(game.Now()) < 0.9; }))
            << node << " never showed\n" << game.Output();
        SleepSeconds(6.0);
        ASSERT_TRUE(game.Screen().WindowOrigin(m_OriginX, m_OriginY));
    }

    // How much of the view above the hand a move of the mouse changes,
    // against what the node's own loops change meanwhile without one: a
    // move of 240 pixels turns the view by some 11 degrees in looking mode
    // (0.33 degrees a pixel of impulse, which decays at 7 a second), and in
    // pointing mode moves only the hand, short of the window's edges.
    bool MoveTurnsTheView(int direction, std::string& seen)
    {
        DemoSession& game = *m_Session;
        SleepSeconds(1.5);
        if (!game.Grab())
            return false;
        const Picture first = game.Now();
        SleepSeconds(1.5);
        if (!game.Grab())
            return false;
        const Picture before = game.Now();
        const double alone = Changed(first, before, kAboveTheHand);
        game.Move(20 * direction, 0, 12);
        SleepSeconds(1.5);
        if (!game.Grab())
            return false;
        const double moved = Changed(before, game.Now(), kAboveTheHand);
        seen += " " + std::to_string(int(alone * 100)) + "/" + std::to_string(int(moved * 100));
        return moved > alone + 0.1;
    }

    // The right button pressed again and again at a node, and whether a
    // move turns the view after each press: looking and pointing take turns.
    void RightButtonSwitchesEveryTime(const std::string& node)
    {
        DemoSession& game = *m_Session;
        std::string seen;
        std::vector<bool> turns{MoveTurnsTheView(1, seen)};
        for (int press = 1; press <= 6; ++press) {
            game.Screen().Click(3);
            SleepSeconds(1.0);
            // Each mode's moves go right and left in turn: the view stays
            // about where the node shows it.
            turns.push_back(MoveTurnsTheView(press / 2 % 2 ? -1 : 1, seen));
        }
        std::string modes;
        bool alternates = true;
        for (size_t i = 0; i < turns.size(); ++i) {
            modes += turns[i] ? " looking" : " pointing";
            alternates = alternates && (i == 0 || turns[i] != turns[i - 1]);
        }
        EXPECT_TRUE(alternates) << "at " << (node.empty() ? "the start node" : node)
                                << ", from the start and after each right click:" << modes
                                << "\n(changed in percent, without a move / with one:" << seen << ")\n"
                                << game.Output();
    }

    // Whether the hand is drawn at the pointer: its skin just below where
    // the pointer is over the window (the forefinger's tip there, the hand
    // below it) and hardly anywhere else. The place is told in `seen`.
    bool HandAtThePointer(std::string& seen)
    {
        DemoSession& game = *m_Session;
        int x = 0, y = 0;
        if (!game.Screen().PointerPosition(x, y) || !game.Grab())
            return false;
        x -= m_OriginX;
        y -= m_OriginY;
        const Picture& now = game.Now();
        const auto clamp = [](int v, int limit) { return uint32_t(std::clamp(v, 0, limit)); };
        const Region near{clamp(x - 70, 800), clamp(y - 10, 600), clamp(x + 70, 800), clamp(y + 150, 600)};
        uint32_t inside = 0, all = 0;
        for (uint32_t row = 0; row < now.height; ++row)
            for (uint32_t column = 0; column < now.width; ++column) {
                if (!Skin(now.At(column, row)))
                    continue;
                ++all;
                inside += column >= near.left && column < near.right && row >= near.top && row < near.bottom ? 1 : 0;
            }
        seen = "pointer at " + std::to_string(x) + "," + std::to_string(y) + ", " + std::to_string(inside) + " of " +
               std::to_string(all) + " skin pixels near it";
        return inside > 300 && inside > all * 0.8;
    }

    // At the start node in pointing mode, the pointer on the sky or off the
    // window; then one request moves it onto the door and clicks: the door
    // takes the player into the hall.
    void MoveAndClickOntoTheDoor(bool fromOutside)
    {
        DemoSession& game = *m_Session;
        game.Screen().Click(3);
        SleepSeconds(1.5);
        PointAt(kSkyX, kSkyY);
        SleepSeconds(0.5);
        if (fromOutside) {
            game.Screen().MovePointerTo(2, 2);
            SleepSeconds(0.5);
        }
        ASSERT_TRUE(game.Grab());
        ASSERT_GT(Share(game.Now(), kTopOfTheView, SkyBlue), 0.2) << "the start node's sky is not in view";
        game.Screen().MoveAndClick(m_OriginX + kDoorX, m_OriginY + kDoorY, 1);
        EXPECT_TRUE(game.Poll(60.0, [&] {
            return game.Grab() && Dark(game.Now()) < 0.9 && Share(game.Now(), kTopOfTheView, SkyBlue) < 0.02;
        })) << "a click sent with its move onto the door" << (fromOutside ? " from outside the window" : "")
            << " did not take the player through it\n" << game.Output();
    }
};

TEST_F(ControlsByHandTest, TheRightButtonSwitchesLookingAndPointingAtTheStartNodeEveryTime)
{
    StartAt("");
    RightButtonSwitchesEveryTime("");
}

TEST_F(ControlsByHandTest, TheRightButtonSwitchesLookingAndPointingInTheHallEveryTime)
{
    StartAt("w1_z01_n020");
    RightButtonSwitchesEveryTime("w1_z01_n020");
}

TEST_F(ControlsByHandTest, TheRightButtonSwitchesLookingAndPointingInTheChestRoomEveryTime)
{
    StartAt("w1_z01_n030");
    RightButtonSwitchesEveryTime("w1_z01_n030");
}

TEST_F(ControlsByHandTest, AClickSentWithItsMoveActsWhereTheMoveWent)
{
    StartAt("");
    MoveAndClickOntoTheDoor(false);
}

TEST_F(ControlsByHandTest, AClickSentWithTheMoveThatEntersTheWindowActsWhereTheMoveWent)
{
    StartAt("");
    MoveAndClickOntoTheDoor(true);
}

TEST_F(ControlsByHandTest, TheHandIsDrawnWhereThePointerIsAfterFreeLookAndWhenTheMenuOpens)
{
    DemoSession& game = *m_Session;
    StartAt("");
    std::string seen;
    // Free look turned far left and up (the window system's own idea of the
    // pointer stops at the window's corner meanwhile), then pointing.
    game.Move(-20, -10, 30);
    SleepSeconds(1.5);
    game.Screen().Click(3);
    EXPECT_TRUE(game.Poll(10.0, [&] { return HandAtThePointer(seen); }))
        << "after free look the hand is not at the pointer (" << seen << ")\n" << game.Output();

    // Left alone, the hand fades; Escape without a move of the mouse: the
    // menu shows the hand at the pointer.
    PointAt(600, 200);
    SleepSeconds(8.0);
    const Picture room = game.Now();
    game.Screen().Key("Escape", true);
    game.Screen().Key("Escape", false);
    ASSERT_TRUE(game.Poll(30.0, [&] { return game.Grab() && Dark(game.Now()) > 0.6 && Changed(room, game.Now()) > 0.3; }))
        << "Escape did not open the menu\n" << game.Output();
    SleepSeconds(2.0);
    EXPECT_TRUE(game.Poll(10.0, [&] { return HandAtThePointer(seen); }))
        << "the menu opened without the hand at the pointer (" << seen << ")\n" << game.Output();
}

} // namespace
} // namespace play_test
