// The demo's walk as a person meets it: the game program in a real window
// on an X display (Xvfb, SDL's x11 driver), playing the walk's script on its
// fixed frame clock with its frames unpaced, while the test reads the
// window's picture back from the X server, as a player's eyes see it.

#include "DemoSession.h"
#include "Reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using play_test::DemoSession;
using play_test::Picture;

// The share of the picture's pixels of a colour, and in `middle` the share
// of those that lie in the middle third of its columns.
template <class Colour>
double Share(const Picture& picture, Colour colour, double* middle = nullptr)
{
    size_t count = 0, central = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const uint32_t p = picture.pixels[i];
        if (!colour(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)))
            continue;
        ++count;
        const size_t column = i % picture.width;
        central += column >= picture.width / 3 && column < picture.width * 2 / 3 ? 1 : 0;
    }
    if (middle)
        *middle = count ? double(central) / double(count) : 0.0;
    return picture.pixels.empty() ? 0.0 : double(count) / double(picture.pixels.size());
}

// What the walk shows on its way, each in colours that no node before it
// shows as widely: the courtyard's sky at the start, the second zone's
// gallery with its warm light in the doorway at the middle (the camera's
// flash in the chest room lights the whole picture, its white levers
// most), and the route's bell chamber, its bell gold.
enum Sight { kCourtyard, kGallery, kChamber, kSights };
constexpr const char* kSightNames[kSights] = {"the courtyard's sky", "the gallery's doorway", "the chamber's bell"};

bool Shows(const Picture& picture, Sight sight)
{
    switch (sight) {
    case kCourtyard:
        return Share(picture, [](int r, int g, int b) { return b >= 90 && b > r + 25 && b > g + 10; }) > 0.1;
    case kGallery: {
        double middle = 0.0;
        const double light = Share(
            picture, [](int r, int g, int b) { return r + g + b > 680 && r > b + 20; }, &middle);
        return light > 0.04 && middle > 0.9;
    }
    case kChamber:
        return Share(picture, [](int r, int g, int b) { return r > 170 && g > 120 && b < 90 && r > g + 30; }) > 0.08;
    default:
        return false;
    }
}

TEST(WindowWalkTest, TheWalkPlaysInAWindowThroughBothZonesAndTheRouteAndQuitsThroughTheMenu)
{
    std::string reason;
    const std::unique_ptr<DemoSession> session = DemoSession::Open(reason);
    if (!session)
        GTEST_SKIP() << reason;
    // The walk counts frames; the window's swaps are not paced, so that it
    // plays at the machine's speed. The window is the one the program opens
    // on a software renderer, 640 x 480: every frame of the long walk costs
    // the renderer its pixels, and the sights are shares of the picture.
    ASSERT_TRUE(session->Start({"-input.script", DEMO_WALK_SCRIPT, "-input.frame_time", "20", "-graphic.max_fps", "0",
                                // The second zone's water and depth of field, which the
                                // detection of a software renderer leaves off.
                                "-Detection.GameOptions.GraphicsQuality", "2"},
                               640, 480))
        << "no game window\n" << session->Output();

    // The window's picture, read back until every sight has shown: the grab
    // at which each sight first showed, and how many pictures were read.
    // Then the program is waited for to end.
    int firstSeen[kSights] = {-1, -1, -1};
    int grabs = 0;
    const auto allSeen = [&] { return std::find(std::begin(firstSeen), std::end(firstSeen), -1) == std::end(firstSeen); };
    const double limit = play_test::WallSeconds() + 480.0;
    while (session->Alive() && play_test::WallSeconds() < limit) {
        if (!allSeen() && session->Grab()) {
            for (int sight = 0; sight < kSights; ++sight)
                if (firstSeen[sight] < 0 && Shows(session->Now(), Sight(sight)))
                    firstSeen[sight] = grabs;
            ++grabs;
        }
        play_test::SleepSeconds(0.02);
    }
    EXPECT_FALSE(session->Alive()) << "the walk did not end the program\n" << session->Output();
    EXPECT_EQ(0, session->Quit()) << session->Output();
    for (int sight = 0; sight < kSights; ++sight)
        EXPECT_GE(firstSeen[sight], 0) << kSightNames[sight] << " never showed in the window (" << grabs
                                       << " pictures read)";
    // In the walk's order: the start node, the second zone, the route.
    EXPECT_LT(firstSeen[kCourtyard], firstSeen[kGallery]);
    EXPECT_LT(firstSeen[kGallery], firstSeen[kChamber]);
    EXPECT_EQ(std::vector<std::string>{}, demo_test::DataReports(session->Output())) << session->Output();
}

} // namespace
