// The walk replays alike: played twice from its script, the program shows
// the same frames, the random ones too (the fountain's particles, the pool's
// ripples), so that its captures can be compared from run to run and from
// one build to the other.

#include "ProgramRun.h"
#include "WalkBlocks.h"

#include <test_support/BuildPaths.h>
#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace demo_test;

// The walk's script up to `last`, where the program closes.
std::string WalkUntil(uint32_t last)
{
    std::ifstream stream(test_support::BuildPath("DEMO_WALK_SCRIPT"));
    std::string script;
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line[0] >= '0' && line[0] <= '9' && std::stoul(line) >= last)
            break;
        script += line + "\n";
    }
    return script + std::to_string(last) + " close\n";
}

// The walk from the start node into the second zone, played twice, each on
// a save folder of its own: every capture of the second run is the first's,
// byte for byte.
TEST(DemoProgramTest, TheWalkShowsTheSameFramesInEveryRun)
{
    const uint32_t zone = WalkBlockStart("zone 2");
    ASSERT_NE(0u, zone);
    // The hall, the fountain court, its particles later and the pool's
    // ripples.
    const std::vector<uint32_t> frames = {300, zone + 120, zone + 180, zone + 300};
    std::string list;
    for (const uint32_t frame : frames)
        list += (list.empty() ? "" : ",") + std::to_string(frame);

    const oxa::test::TempFolder work("demo-replay");
    work.WriteText("part.script", WalkUntil(zone + 310));
    for (const char* run : {"first", "second"}) {
        work.WriteText(std::string(run) + "/save/.keep", "");
        const ProgramRun program({"-input.script", work.Native("part.script"), "-input.frame_time", "20",
                                  "-Detection.GameOptions.GraphicsQuality", "2", "-platform.save_dir",
                                  work.Virtual(std::string(run) + "/save/"), "-capture.folder",
                                  work.Native(std::string(run) + "/captures"), "-capture.frames", list});
        ASSERT_EQ(0, program.Status()) << program.Output();
    }
    for (const uint32_t frame : frames) {
        const std::string first = work.ReadText("first/captures/" + CaptureName(frame));
        ASSERT_FALSE(first.empty()) << CaptureName(frame);
        EXPECT_TRUE(first == work.ReadText("second/captures/" + CaptureName(frame)))
            << CaptureName(frame) << " differs between two runs of the same script";
    }
}

} // namespace
