// The demo played through as a person plays it, from the start node to the
// menu's quit, in the real program's window under Xvfb: the pointer put on
// what the player means to act on, clicks, a drag and keys, all through the
// X server's test extension, and the window's picture read back to see
// what each act did. No input script and no engine clock: the world waits
// for the player, so each step waits for what it expects with a generous
// limit, and a node left alone stays as it is.

#include "PlayTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace play_test {
namespace {

// The window and its view: the scene fills the window's width with a
// horizontal field of view of 70 degrees, in a band three quarters of the
// window high whose bottom lies 17.5 % of the window's height above the
// window's bottom (the interface bar below it).
constexpr double kWidth = DemoSession::kWidth;
constexpr double kViewMiddle = DemoSession::kHeight * (1.0 - 0.175 - 0.375);
constexpr double kPi = 3.14159265358979323846;

// How long the player leaves the chest room alone.
constexpr double kIdleSeconds = 90.0;

struct Spot {
    int x, y;
};

// Where a point of a node's panorama (its face, and the point on the face's
// 256 pixels, as the node's hotspots name it) shows in the window when the
// player looks along `yaw` (to the left for a positive yaw) and `pitch`
// (up for a positive one), in degrees.
Spot OnScreen(double yaw, double pitch, const char* face, double u, double v)
{
    const double a = (u - 128.0) / 128.0, b = (128.0 - v) / 128.0;
    const std::string f = face;
    const double p[3] = {f == "front" ? a : f == "back" ? -a : f == "left" ? -1.0 : 1.0,
                         f == "front" ? 1.0 : f == "back" ? -1.0 : f == "left" ? a : -a, b};
    const double s = yaw * kPi / 180.0, t = pitch * kPi / 180.0;
    const double forward[3] = {-std::sin(s) * std::cos(t), std::cos(s) * std::cos(t), std::sin(t)};
    const double right[3] = {std::cos(s), std::sin(s), 0.0};
    const double up[3] = {right[1] * forward[2] - right[2] * forward[1], right[2] * forward[0] - right[0] * forward[2],
                          right[0] * forward[1] - right[1] * forward[0]};
    auto dot = [&](const double* q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; };
    const double focal = kWidth / 2.0 / std::tan(35.0 * kPi / 180.0);
    return Spot{int(std::lround(kWidth / 2.0 + focal * dot(right) / dot(forward))),
                int(std::lround(kViewMiddle - focal * dot(up) / dot(forward)))};
}

// The share of the picture (or of a region of it) whose pixels pass a test.
double Share(const Picture& picture, const std::function<bool(int r, int g, int b)>& test,
             Region region = {0, 0, 100000, 100000})
{
    uint64_t passed = 0, total = 0;
    for (uint32_t y = region.top; y < region.bottom && y < picture.height; ++y)
        for (uint32_t x = region.left; x < region.right && x < picture.width; ++x, ++total) {
            const uint32_t p = picture.At(x, y);
            passed += test((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) ? 1 : 0;
        }
    return total ? double(passed) / double(total) : 0.0;
}

// What tells the nodes apart: the courtyard's sky, the chest room's green
// walls, the fountain court's night blue, the pool's blue tiles, the lamp
// room's warm walls.
bool SkyBlue(int r, int g, int b) { return b >= 90 && b > r + 25 && b > g + 10; }
bool ChestGreen(int r, int g, int b) { return g >= 16 && g > r + 10 && g > b + 10; }
bool NightBlue(int r, int g, int b) { return b >= 40 && b < 90 && b > r + 20 && b > g + 8; }
bool TileBlue(int r, int g, int b) { return b >= 90 && b > r + 50 && b > g; }
bool Warm(int r, int g, int b) { return r >= 20 && r > b + 8 && g > b; }
bool Bright(int r, int g, int b) { return r + g + b >= 3 * 150; }
// The hand's skin, lit: no node's walls or lights have its hue.
bool Skin(int r, int g, int b) { return r >= 110 && g > 0.68 * r && g < 0.9 * r && b > 0.5 * r && b < 0.78 * r; }
// The open chest's gold, and the open gate's light from the fountain court.
bool ChestGold(int r, int g, int b) { return r >= 200 && g >= 160 && b + 60 < g; }
bool GateLight(int r, int g, int b) { return b >= 150 && b > r + 60 && b > g + 30; }

// The in-game menu's buttons, down its left side.
constexpr Spot kSave{180, 158};
constexpr Spot kOptions{180, 338};
constexpr Spot kCredits{180, 398};
constexpr Spot kQuit{180, 458};
// Below the menu's first two buttons, where the save page differs.
constexpr Region kBelowSave{60, 190, 300, 470};
// The cursor page's camera speed: its slider's knob, and the digits of its value.
constexpr Spot kCameraKnob{316, 282};
constexpr Region kCameraValue{600, 274, 644, 304};
constexpr Spot kOptionsOk{470, 508};

// The view's top rows, the start node's sky above its door.
constexpr Region kTopOfTheView{0, 50, 800, 120};
// Where the hand is drawn in free look: its forefinger's tip in the middle
// of the view, the hand below it.
constexpr Region kFreeLookHand{330, 250, 470, 400};

// The bar's "Travel", and over the travel panel that opens beside it its
// strip of pictures and the arrow that shows the next ones.
constexpr Spot kTravel{404, 558};
constexpr Spot kTravelNext{488, 561};
constexpr Region kTravelStrip{500, 520, 730, 598};
// The view above the bar.
constexpr Region kTheView{0, 60, 800, 480};

// The saves (".ozms" files) in the save folder, the new game's besides.
size_t SavesIn(const std::string& folder)
{
    std::error_code error;
    size_t saves = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        saves += entry.path().extension() == ".ozms" && entry.path().filename() != "default.ozms" ? 1 : 0;
    return saves;
}

Region Around(Spot spot, int half)
{
    return Region{uint32_t(std::max(0, spot.x - half)), uint32_t(std::max(0, spot.y - half)),
                  uint32_t(spot.x + half), uint32_t(spot.y + half)};
}

class DemoPlayedThroughByHandTest : public PlayTest {
protected:
    // The tour ends through the menu's quit, which it checks; a program
    // still running here was left where a step failed.
    void TearDown() override
    {
        if (m_Session && m_Session->Alive()) {
            m_Session->Quit();
        }
    }

    // The pointer put on a place of the window, and a moment for the hand
    // to follow it.
    void PointAt(Spot spot)
    {
        PlayTest::PointAt(spot.x, spot.y);
        SleepSeconds(0.3);
    }

    void ClickAt(Spot spot)
    {
        PointAt(spot);
        m_Session->Screen().Click(1);
    }

    void Tap(const char* key)
    {
        m_Session->Screen().Key(key, true);
        m_Session->Screen().Key(key, false);
    }

    // Waits until the picture keeps all but still (a node's loops, videos and
    // particles go on in a small part of it) over a few grabs, in Now().
    bool Calm(double seconds = 60.0)
    {
        DemoSession& game = *m_Session;
        int calm = 0;
        Picture last;
        return game.Poll(seconds, [&] {
            if (!game.Grab())
                return false;
            calm = !last.pixels.empty() && Changed(last, game.Now()) < 0.2 ? calm + 1 : 0;
            last = game.Now();
            SleepSeconds(0.3);
            return calm >= 4;
        });
    }

    // Waits for the window to show what `shows` looks for, then for it to
    // calm down.
    bool Reach(const std::function<bool(const Picture&)>& shows, double seconds = 120.0)
    {
        DemoSession& game = *m_Session;
        return game.Poll(seconds, [&] { return game.Grab() && shows(game.Now()); }) && Calm();
    }

    // Clicks a spot until the window shows what is looked for: a click the
    // game did not take yet (its node still coming in) is given again.
    bool ClickUntil(Spot spot, const std::function<bool(const Picture&)>& shows, int attempts = 5)
    {
        DemoSession& game = *m_Session;
        for (int i = 0; i < attempts; ++i) {
            ClickAt(spot);
            if (game.Poll(8.0, [&] { return game.Grab() && shows(game.Now()); }))
                return Calm();
        }
        return false;
    }

    bool OpenTheMenu()
    {
        const Picture room = m_Session->Now();
        return TapUntil("Escape", [&](const Picture& now) { return Dark(now) > 0.6 && Changed(room, now) > 0.3; });
    }

    bool TapUntil(const char* key, const std::function<bool(const Picture&)>& shows)
    {
        DemoSession& game = *m_Session;
        for (int i = 0; i < 3; ++i) {
            Tap(key);
            if (game.Poll(15.0, [&] { return game.Grab() && shows(game.Now()); }))
                return Calm();
        }
        return false;
    }

};

TEST_F(DemoPlayedThroughByHandTest, FromTheStartNodeThroughBothZonesTheMenusASaveAndTheQuit)
{
    DemoSession& game = *m_Session;
    ASSERT_TRUE(game.Start()) << "no game window\n" << game.Output();
    ASSERT_TRUE(game.WaitForTheLookAround()) << "the start node's look around did not end\n" << game.Output();
    ASSERT_TRUE(game.Screen().WindowOrigin(m_OriginX, m_OriginY));

    // Through the door (free look: a click acts in the middle of the view)
    // into the hall, which turns the player to its lantern; the passage
    // under it leads on to the chest room.
    game.Screen().Click(1);
    ASSERT_TRUE(game.Poll(120.0, [&] {
        return game.Grab() && Dark(game.Now()) < 0.9 && Share(game.Now(), SkyBlue, kTopOfTheView) < 0.02;
    })) << "the click on the door did not lead into the hall\n" << game.Output();
    {
        // The hand at rest while the hall turns the player to its lantern,
        // then over the passage under it, once the turn is over: the hand
        // of a way on, the forefinger pointing ahead and the others folded,
        // shows less of its skin.
        double rest = 0.0;
        const double start = WallSeconds();
        while (WallSeconds() - start < 1.5) {
            if (game.Grab())
                rest = std::max(rest, Share(game.Now(), Skin, kFreeLookHand));
            SleepSeconds(0.1);
        }
        ASSERT_TRUE(Calm());
        SleepSeconds(3.0);
        // Left alone, the hand fades: a touch of the mouse brings it back.
        game.Move(1, 0, 1);
        SleepSeconds(1.0);
        ASSERT_TRUE(game.Grab());
        const double over = Share(game.Now(), Skin, kFreeLookHand);
        EXPECT_GT(rest, 0.05) << "no hand was seen at rest";
        EXPECT_GT(over, 0.02) << "no hand was seen over the passage";
        EXPECT_LT(over, rest * 0.8) << "the hand over the passage does not show the way on";
    }
    bool chest = false;
    for (int i = 0; i < 5 && !chest; ++i) {
        game.Screen().Click(1);
        chest = game.Poll(8.0, [&] { return game.Grab() && Share(game.Now(), ChestGreen) > 0.3; });
    }
    ASSERT_TRUE(chest) << "the hall's passage did not lead to the chest room\n" << game.Output();
    ASSERT_TRUE(Calm());

    // Each lever shows where it stands: its handle at the top of its slot,
    // or at its foot once pulled. The first pulled goes down; the third,
    // out of order, sets the levers back up.
    const auto pulled = [&](double u) {
        const Picture& now = game.Now();
        return Share(now, Bright, Around(OnScreen(0, 0, "front", u, 146), 3)) > 0.5 &&
               Share(now, Bright, Around(OnScreen(0, 0, "front", u, 94), 3)) < 0.5;
    };
    const auto up = [&](double u) {
        const Picture& now = game.Now();
        return Share(now, Bright, Around(OnScreen(0, 0, "front", u, 94), 3)) > 0.5 &&
               Share(now, Bright, Around(OnScreen(0, 0, "front", u, 146), 3)) < 0.5;
    };
    // The hand is moved off the levers before they are looked at.
    const Spot aside{int(kWidth) - 60, int(kViewMiddle) - 120};
    ClickAt(OnScreen(0, 0, "front", 46, 120));
    PointAt(aside);
    EXPECT_TRUE(game.Poll(10.0, [&] { return game.Grab() && pulled(46) && up(86) && up(126); }))
        << "the first lever pulled does not show down\n" << game.Output();
    ClickAt(OnScreen(0, 0, "front", 126, 120));
    PointAt(aside);
    EXPECT_TRUE(game.Poll(10.0, [&] { return game.Grab() && up(46) && up(86) && up(126); }))
        << "the third lever, out of order, did not set the levers back\n" << game.Output();

    // The three levers clicked in order open the chest: the player turns to
    // it, the open chest in the middle of the view.
    ClickAt(OnScreen(0, 0, "front", 46, 120));
    ClickAt(OnScreen(0, 0, "front", 86, 120));
    PointAt(aside);
    EXPECT_TRUE(game.Poll(10.0, [&] { return game.Grab() && pulled(46) && pulled(86) && up(126); }))
        << "the first two levers do not show down\n" << game.Output();
    const Picture levers = game.Now();
    ClickAt(OnScreen(0, 0, "front", 126, 120));
    EXPECT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Changed(levers, game.Now()) > 0.2; }))
        << "the third lever did not open the chest\n" << game.Output();
    ASSERT_TRUE(Calm());
    {
        // The hand stays where the third lever was, over the chest: the
        // chest's gold is what it leaves.
        const Spot middle{int(kWidth / 2), int(kViewMiddle)};
        const auto goldOrHand = [](int r, int g, int b) { return ChestGold(r, g, b) || Skin(r, g, b); };
        EXPECT_GT(Share(game.Now(), goldOrHand, Around(middle, 40)), 0.9)
            << "the open chest is not in the middle of the view";
        EXPECT_GT(Share(game.Now(), ChestGold, Around(middle, 40)), 0.5)
            << "the open chest is not in the middle of the view";
    }

    // Left alone, the room stays as it is and the program runs on.
    {
        const Picture before = game.Now();
        const double start = WallSeconds();
        while (WallSeconds() - start < kIdleSeconds && game.Alive())
            SleepSeconds(1.0);
        ASSERT_TRUE(game.Alive()) << "the program ended while the player did nothing\n" << game.Output();
        ASSERT_TRUE(game.Grab());
        EXPECT_LT(Changed(before, game.Now()), 0.05) << "the room changed while the player did nothing";
        EXPECT_GT(Share(game.Now(), ChestGreen), 0.3) << "the player was taken out of the chest room";
    }

    // The gate, open with the chest, shows the fountain court's light: the
    // player turns back to it (the right button for the free look, the
    // pointer moved left, the right button again for the cursor) and takes
    // it to the court.
    // The gate's light in view: how much of it, and its middle.
    const auto findGate = [&](Spot& middle) {
        const Picture& now = game.Now();
        uint64_t count = 0, sumX = 0, sumY = 0;
        for (uint32_t y = 0; y < now.height; ++y)
            for (uint32_t x = 0; x < now.width; ++x) {
                const uint32_t p = now.At(x, y);
                if (GateLight((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)) {
                    ++count;
                    sumX += x;
                    sumY += y;
                }
            }
        if (count)
            middle = Spot{int(sumX / count), int(sumY / count)};
        return count;
    };
    game.Screen().Click(3);
    SleepSeconds(0.5);
    Spot gate{0, 0};
    uint64_t gateLight = 0;
    std::string turned;
    for (int step = 0; step < 40; ++step) {
        game.Move(-5, 0, 2);
        SleepSeconds(0.3);
        if (!game.Grab())
            continue;
        gateLight = findGate(gate);
        turned += " " + std::to_string(gateLight);
        if (gateLight > 200 && std::abs(gate.x - int(kWidth / 2)) < int(kWidth / 4))
            break;
    }
    game.Screen().Click(3);
    ASSERT_TRUE(Calm());
    gateLight = findGate(gate);
    ASSERT_GT(gateLight, 200u) << "the open gate is not in view after the turn back (its light at each step:"
                               << turned << ")\n" << game.Output();
    ASSERT_TRUE(ClickUntil(gate, [](const Picture& now) { return Share(now, NightBlue) > 0.3; }))
        << "the gate did not lead to the fountain court\n" << game.Output();

    // The arch at the left leads to the pool.
    ASSERT_TRUE(ClickUntil(OnScreen(0, 0, "front", 46, 132),
                           [](const Picture& now) { return Share(now, TileBlue) > 0.3; }))
        << "the court's arch did not lead to the pool\n" << game.Output();

    // A click on the water ripples it under the click.
    {
        const Spot water{400, 380};
        PointAt(water);
        ASSERT_TRUE(Calm());
        const Picture still = game.Now();
        game.Screen().Click(1);
        EXPECT_TRUE(game.Poll(10.0, [&] { return game.Grab() && Changed(still, game.Now(), Around(water, 60)) > 0.1; }))
            << "the click did not ripple the water\n" << game.Output();
        ASSERT_TRUE(Calm());
    }

    // The steps at the right, along the top of the view, lead on to the
    // lamp room, whose lever changes its light.
    ASSERT_TRUE(ClickUntil(Spot{600, 80},
                           [](const Picture& now) { return Share(now, Warm) > 0.3 && Share(now, TileBlue) < 0.05; }))
        << "the pool's steps did not lead to the lamp room\n" << game.Output();
    {
        const Spot lever = OnScreen(0, -15, "front", 128, 175);
        PointAt(lever);
        ASSERT_TRUE(Calm());
        const Picture before = game.Now();
        game.Screen().Click(1);
        EXPECT_TRUE(game.Poll(10.0, [&] { return game.Grab() && Changed(before, game.Now()) > 0.02; }))
            << "the lamp room's lever changed nothing\n" << game.Output();
        ASSERT_TRUE(Calm());
    }

    // The door at the right leads on to the gallery, whose effects play
    // and turn the player to the door of the sluice room.
    const Spot sluiceDoor = OnScreen(90, 0, "left", 128, 106);
    {
        const Picture room = game.Now();
        ClickAt(OnScreen(0, -15, "front", 210, 150));
        ASSERT_TRUE(game.Poll(30.0, [&] { return game.Grab() && Changed(room, game.Now()) > 0.5; }))
            << "the lamp room's door did not lead to the gallery\n" << game.Output();
        // The door's grey-blue in the middle once the turn is over.
        ASSERT_TRUE(game.Poll(60.0, [&] {
            return game.Grab() && Share(game.Now(), [](int r, int g, int b) { return b > r + 8 && b > g && b < 100; },
                                        Around(sluiceDoor, 10)) > 0.9;
        })) << "the gallery did not turn the player to the sluice room's door\n" << game.Output();
        ASSERT_TRUE(Calm());
    }

    // The sluice room: the lever dragged up its slot opens the shutter.
    {
        ASSERT_TRUE(ClickUntil(sluiceDoor, [&](const Picture& now) { return Share(now, Warm) < 0.1; }))
            << "the gallery's door did not lead to the sluice room\n" << game.Output();
        const Spot bottom = OnScreen(0, 0, "front", 146, 152), top = OnScreen(0, 0, "front", 146, 92);
        const Region window = Around(OnScreen(0, 0, "front", 116, 128), 20);
        const double shut = Share(game.Now(), Bright, window);
        PointAt(bottom);
        game.Screen().Button(1, true);
        SleepSeconds(0.3);
        for (int i = 1; i <= 20; ++i) {
            m_Session->Screen().MovePointerTo(m_OriginX + bottom.x, m_OriginY + bottom.y + (top.y - bottom.y) * i / 20);
            SleepSeconds(0.05);
        }
        SleepSeconds(0.3);
        game.Screen().Button(1, false);
        EXPECT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Share(game.Now(), Bright, window) > shut + 0.3; }))
            << "the lever dragged up did not open the shutter\n" << game.Output();
        ASSERT_TRUE(Calm());
    }

    // The bar's "Travel" opens the travel panel with a picture of each
    // node visited, three at a time: its arrow shows the next ones (the
    // second page), and "Travel" again closes it.
    {
        const Picture room = game.Now();
        ASSERT_TRUE(ClickUntil(kTravel, [&](const Picture& now) { return Changed(room, now, kTravelStrip) > 0.2; }))
            << "\"Travel\" did not open the travel panel\n" << game.Output();
        const Picture firstPage = game.Now();
        ASSERT_TRUE(ClickUntil(kTravelNext,
                               [&](const Picture& now) { return Changed(firstPage, now, kTravelStrip) > 0.2; }))
            << "the travel panel's arrow did not show the next pictures\n" << game.Output();
        EXPECT_LT(Changed(firstPage, game.Now(), kTheView), 0.05) << "the arrow's click took the player elsewhere";
        ASSERT_TRUE(ClickUntil(kTravel, [&](const Picture& now) { return Changed(room, now, kTravelStrip) < 0.05; }))
            << "\"Travel\" did not close the travel panel\n" << game.Output();
    }

    // Escape opens the menu, and Escape in the menu gives the room back.
    const Picture sluice = game.Now();
    ASSERT_TRUE(OpenTheMenu()) << "Escape did not open the menu\n" << game.Output();
    ASSERT_TRUE(TapUntil("Escape", [&](const Picture& now) { return Changed(sluice, now) < 0.2; }))
        << "Escape in the menu did not resume the game\n" << game.Output();

    // The menu again: "Options" and the cursor page's first slider, dragged.
    ASSERT_TRUE(OpenTheMenu()) << "Escape did not open the menu again\n" << game.Output();
    const Picture menu = game.Now();
    ASSERT_TRUE(ClickUntil(kOptions, [&](const Picture& now) { return Changed(menu, now) > 0.1; }))
        << "\"Options\" did not open the option pages\n" << game.Output();
    {
        // The camera's speed: its knob dragged to the right along its rail,
        // and the value beside it changes.
        const Picture page = game.Now();
        PointAt(kCameraKnob);
        game.Screen().Button(1, true);
        SleepSeconds(0.3);
        for (int i = 1; i <= 15; ++i) {
            game.Screen().MovePointerTo(m_OriginX + kCameraKnob.x + 10 * i, m_OriginY + kCameraKnob.y);
            SleepSeconds(0.05);
        }
        SleepSeconds(0.3);
        game.Screen().Button(1, false);
        EXPECT_TRUE(game.Poll(10.0, [&] { return game.Grab() && Changed(page, game.Now(), kCameraValue) > 0.05; }))
            << "the camera's slider did not move\n" << game.Output();
        // "OK" leads back to the menu.
        ClickAt(kOptionsOk);
        ASSERT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Changed(menu, game.Now()) < 0.05; }))
            << "\"OK\" did not lead back to the menu\n" << game.Output();
        ASSERT_TRUE(Calm());
    }

    // The credits: their text drawn bright.
    ASSERT_TRUE(Calm());
    ASSERT_TRUE(ClickUntil(kCredits, [&](const Picture& now) { return Changed(menu, now) > 0.1; }))
        << "\"Credits\" did not roll the credits\n" << game.Output();
    EXPECT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Share(game.Now(), Bright) > 0.002; }))
        << "the credits' text is not drawn bright\n" << game.Output();
    game.Screen().Click(1);
    ASSERT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Changed(menu, game.Now()) < 0.05; }))
        << "a click on the credits did not lead back to the menu\n" << game.Output();
    ASSERT_TRUE(Calm());

    // "Save", and the save page's "Save" in the same place: a save is
    // written.
    ASSERT_TRUE(ClickUntil(kSave, [&](const Picture& now) { return Changed(menu, now, kBelowSave) > 0.2; }))
        << "\"Save\" did not open the save page\n" << game.Output();
    ClickAt(kSave);
    EXPECT_TRUE(game.Poll(30.0, [&] { return SavesIn(game.SaveFolder()) > 0; }))
        << "the save page's \"Save\" wrote no save\n" << game.Output();
    ASSERT_TRUE(game.Poll(20.0, [&] { return game.Grab() && Changed(menu, game.Now(), kBelowSave) < 0.05; }))
        << "the save did not lead back to the menu\n" << game.Output();
    ASSERT_TRUE(Calm());

    // "Quit", and the question's "Quit now" in the same place: the program
    // ends with status 0.
    bool ended = false;
    for (int i = 0; i < 5 && !ended; ++i) {
        ClickAt(kQuit);
        ended = play_test::Poll(8.0, [] { return true; }, [&] { return !game.Alive(); });
    }
    EXPECT_TRUE(ended) << "the menu's quit did not end the program\n" << game.Output();
    EXPECT_EQ(0, game.Quit()) << game.Output();
}

} // namespace
} // namespace play_test
