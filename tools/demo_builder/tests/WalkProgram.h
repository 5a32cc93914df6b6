#pragma once

// The game program playing the whole walk as the run command plays it
// headless (the engine's clock 20 ms a frame, the water and the depth of
// field asked for, a save folder of its own), once for all the tests of a
// process: each test file asks for the frames it reads before the tests
// start (at its static initialisation), and the run captures them all. The
// cursor drawn into the captures covers what other captures compare around
// the hand, so the frames that need it (the hand and what it carries) come
// from a run of their own, CursorWalkProgramTest's.

#include "DemoWalk.h"
#include "ProgramRun.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace demo_test {

template <bool DrawsCursor> class WalkProgramFixture : public testing::Test {
public:
    // Asks the run for captures of these frames; true, for a namespace
    // scope constant to hold.
    static bool Capture(std::initializer_list<uint32_t> frames)
    {
        Frames().insert(frames.begin(), frames.end());
        return true;
    }

protected:
    static void SetUpTestSuite()
    {
        s_Work = std::make_unique<oxa::test::TempFolder>(DrawsCursor ? "demo-walk-cursor" : "demo-walk-program");
        std::string frames;
        for (const uint32_t frame : Frames())
            frames += (frames.empty() ? "" : ",") + std::to_string(frame);
        s_Run = std::make_unique<ProgramRun>(std::vector<std::string>{
            "-input.script", DEMO_WALK_SCRIPT, "-input.frame_time", "20", "-capture.folder", s_Work->Native("captures"),
            "-capture.frames", frames, "-capture.cursor", DrawsCursor ? "true" : "false",
            "-Detection.GameOptions.SuggestedResX", "640", "-Detection.GameOptions.SuggestedResY", "480",
            // The second zone's water and depth of field, which the
            // detection of a software renderer leaves off.
            "-Detection.GameOptions.GraphicsQuality", "2", "-platform.save_dir",
            oxa::FileManager::Instance().NativeToVirtual(s_Work->Native("save/").c_str()).c_str()});
    }

    static void TearDownTestSuite()
    {
        s_Run.reset();
        s_Work.reset();
    }

    static const ProgramRun& Run() { return *s_Run; }
    static size_t CapturesAskedFor() { return Frames().size(); }
    static std::string SaveFolder() { return s_Work->Native("save"); }

    // The capture of a frame, 640 x 480 pixels (none when it is missing).
    static std::vector<uint32_t> Picture(uint32_t frame)
    {
        uint32_t width = 0, height = 0;
        return DecodeImage(s_Work->Native("captures/") + CaptureName(frame), width, height);
    }

private:
    static std::set<uint32_t>& Frames()
    {
        static std::set<uint32_t> frames;
        return frames;
    }

    static inline std::unique_ptr<oxa::test::TempFolder> s_Work;
    static inline std::unique_ptr<ProgramRun> s_Run;
};

using WalkProgramTest = WalkProgramFixture<false>;
using CursorWalkProgramTest = WalkProgramFixture<true>;

} // namespace demo_test
