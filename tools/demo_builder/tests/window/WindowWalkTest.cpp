// The demo's walk as a person meets it: the game program in a real window
// on an X display (Xvfb, SDL's x11 driver), playing the walk's script on its
// fixed frame clock with its frames unpaced, while the test reads the
// window's picture back from the X server, as a player's eyes see it. The
// run is the walk's one run of the program (WalkProgram.h), whose captures
// the program's other tests read: a window draws the frames as the headless
// run would, so the walk plays once for both.

#include "DemoSession.h"
#include "Reports.h"
#include "WalkProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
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
// most), and the route's bell chamber, its bell gold in the middle.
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
    case kChamber: {
        // The hall's lantern glows as gold as the bell, but off to the left:
        // the bell hangs in the middle of the view.
        double middle = 0.0;
        const double gold = Share(
            picture, [](int r, int g, int b) { return r > 170 && g > 120 && b < 90 && r > g + 30; }, &middle);
        return gold > 0.08 && middle > 0.8;
    }
    default:
        return false;
    }
}

// What the window showed as the walk played in it.
struct WindowWatch {
    // Whether a window could be opened on a display, and why not.
    bool opened = false;
    std::string noWindow;
    bool started = false;
    // The grab at which each sight first showed, and how many pictures
    // were read.
    int firstSeen[kSights] = {-1, -1, -1};
    int grabs = 0;
    // Whether the program still ran when the watch gave up on it.
    bool outlived = false;
};

WindowWatch& Watched()
{
    static WindowWatch watch;
    return watch;
}

// The walk's run in a window of the size the program opens on a software
// renderer, 640 x 480 (every frame of the long walk costs the renderer its
// pixels, and the sights are shares of the picture); headless without a
// display. The walk counts frames; the window's swaps are not paced, so that
// it plays at the machine's speed.
std::optional<demo_test::RunOutcome> PlayInAWindow(const std::vector<std::string>& arguments)
{
    WindowWatch& watch = Watched();
    const std::unique_ptr<DemoSession> session = DemoSession::Open(watch.noWindow);
    if (!session)
        return std::nullopt;
    watch.opened = true;
    std::vector<std::string> unpaced = arguments;
    unpaced.insert(unpaced.end(), {"-graphic.max_fps", "0"});
    watch.started = session->Start(unpaced, 640, 480);
    if (!watch.started)
        return demo_test::RunOutcome{session->Quit(), session->Output()};

    // The window's picture, read back until every sight has shown; then the
    // program is waited for to end.
    const auto allSeen = [&] {
        return std::find(std::begin(watch.firstSeen), std::end(watch.firstSeen), -1) == std::end(watch.firstSeen);
    };
    const double limit = play_test::WallSeconds() + 480.0;
    while (session->Alive() && play_test::WallSeconds() < limit) {
        if (!allSeen() && session->Grab()) {
            for (int sight = 0; sight < kSights; ++sight)
                if (watch.firstSeen[sight] < 0 && Shows(session->Now(), Sight(sight)))
                    watch.firstSeen[sight] = watch.grabs;
            ++watch.grabs;
        }
        play_test::SleepSeconds(0.02);
    }
    watch.outlived = session->Alive();
    const int status = session->Quit();
    return demo_test::RunOutcome{status, session->Output()};
}

const bool kPlayedInAWindow = demo_test::WalkProgramRun::RunWith(&PlayInAWindow);

TEST(WindowWalkTest, TheWalkPlaysInAWindowThroughBothZonesAndTheRouteAndQuitsThroughTheMenu)
{
    ASSERT_TRUE(kPlayedInAWindow);
    const demo_test::RunOutcome& run = demo_test::WalkProgramRun::Get();
    const WindowWatch& watch = Watched();
    if (!watch.opened)
        GTEST_SKIP() << watch.noWindow;
    ASSERT_TRUE(watch.started) << "no game window\n" << run.Output();
    EXPECT_FALSE(watch.outlived) << "the walk did not end the program\n" << run.Output();
    EXPECT_EQ(0, run.Status()) << run.Output();
    for (int sight = 0; sight < kSights; ++sight)
        EXPECT_GE(watch.firstSeen[sight], 0) << kSightNames[sight] << " never showed in the window (" << watch.grabs
                                             << " pictures read)";
    // In the walk's order: the start node, the second zone, the route.
    EXPECT_LT(watch.firstSeen[kCourtyard], watch.firstSeen[kGallery]);
    EXPECT_LT(watch.firstSeen[kGallery], watch.firstSeen[kChamber]);
    EXPECT_EQ(std::vector<std::string>{}, demo_test::DataReports(run.Output())) << run.Output();
}

} // namespace
