// The cursor page's colours as a person tries them, in the real program's
// window under Xvfb: each of the nine buttons clicked in turn, the hand then
// put on the same spot of the page and its pixels read back. Each colour
// gives the hand a colouring of its own; the first, the default, gives back
// the hand the game starts with.

#include "PlayTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace play_test {
namespace {

// The in-game menu's "Options", which opens on the cursor page.
constexpr int kOptionsX = 180, kOptionsY = 338;
// The page's nine colour buttons, "1" to "9" along one row.
constexpr double kFirstColourX = 509.0, kColourStep = 29.6;
constexpr int kColourY = 435;
// A spot of the page between "OK" and "Default" where nothing lights
// under the hand, and the hand drawn below it (the window's bottom).
constexpr int kRestX = 560, kRestY = 500;
constexpr Region kHand{535, 500, 600, 600};

// The hand's skin: no colour of the page has its hue.
bool Skin(uint32_t p)
{
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r >= 110 && g > 0.68 * r && g < 0.9 * r && b > 0.5 * r && b < 0.78 * r;
}

double SkinShare(const Picture& picture)
{
    uint64_t skin = 0, total = 0;
    for (uint32_t y = kHand.top; y < kHand.bottom && y < picture.height; ++y)
        for (uint32_t x = kHand.left; x < kHand.right && x < picture.width; ++x, ++total)
            skin += Skin(picture.At(x, y)) ? 1 : 0;
    return total ? double(skin) / double(total) : 0.0;
}

class CursorColourByHandTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        if (!IsSkipped())
            StartAtTheDoor();
    }

    // The pointer on a spot, and the picture once it keeps still.
    bool StillAt(int x, int y)
    {
        PointAt(x, y);
        return m_Session->WaitStill(1.0, 60.0);
    }

    bool ClickAt(int x, int y)
    {
        if (!StillAt(x, y))
            return false;
        m_Session->Screen().Click(1);
        return m_Session->WaitStill(1.0, 60.0);
    }

    // Colour `index` (0 for "1") chosen, and the hand at rest on the page.
    bool Choose(int index)
    {
        return ClickAt(static_cast<int>(std::lround(kFirstColourX + kColourStep * index)), kColourY) &&
               StillAt(kRestX, kRestY);
    }
};

TEST_F(CursorColourByHandTest, EachColourGivesTheHandItsOwnColouringAndTheFirstGivesBackItsSkin)
{
    DemoSession& game = *m_Session;
    const Picture room = game.Now();
    m_Session->Screen().Key("Escape", true);
    m_Session->Screen().Key("Escape", false);
    ASSERT_TRUE(
        game.Poll(20.0, [&] { return game.Grab() && Dark(game.Now()) > 0.6 && Changed(room, game.Now()) > 0.3; }))
        << "Escape did not open the menu\n"
        << game.Output();
    ASSERT_TRUE(game.WaitStill(1.0, 60.0));
    const Picture menu = game.Now();
    ASSERT_TRUE(ClickAt(kOptionsX, kOptionsY));
    ASSERT_GT(Changed(menu, game.Now()), 0.1) << "\"Options\" did not open the option pages\n" << game.Output();

    // The game's own hand, before any colour is chosen.
    ASSERT_TRUE(StillAt(kRestX, kRestY));
    const Picture start = game.Now();
    ASSERT_GT(SkinShare(start), 0.2) << "no hand below the pointer on the cursor page";

    std::vector<Picture> hands{start};
    for (int colour = 1; colour < 9; ++colour) {
        ASSERT_TRUE(Choose(colour)) << "colour " << colour + 1 << "\n" << game.Output();
        hands.push_back(game.Now());
    }
    for (size_t a = 0; a < hands.size(); ++a)
        for (size_t b = a + 1; b < hands.size(); ++b)
            EXPECT_GT(Changed(hands[a], hands[b], kHand), 0.2)
                << "colours " << a + 1 << " and " << b + 1 << " colour the hand alike";

    // The first colour again: the hand as the game started.
    ASSERT_TRUE(Choose(0)) << game.Output();
    // (Its sway may leave it a pixel off where it stopped.)
    EXPECT_LT(Changed(start, game.Now(), kHand), 0.05) << "the first colour does not give back the game's hand";
    EXPECT_NEAR(SkinShare(start), SkinShare(game.Now()), 0.05);
}

} // namespace
} // namespace play_test
