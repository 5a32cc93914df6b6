#pragma once

// The game program playing the whole walk as the run command plays it
// headless (the engine's clock 20 ms a frame, the water and the depth of
// field asked for, a save folder of its own), once for all the tests of a
// process: each test file asks for the frames it reads before the tests
// start (at its static initialisation), and the run captures them all. The
// cursor drawn into the captures covers what other captures compare around
// the hand, so the frames that need it (the hand and what it carries),
// CursorWalkProgramTest's, are captured a second time in the same run once
// the cursor is drawn, into pictures of their own.

#include "DemoWalk.h"
#include "ProgramRun.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace demo_test {

// The one run of the walk that both fixtures read: the frames captured
// before the cursor, and those captured whole, with the cursor drawn.
class WalkProgramRun {
public:
    static std::set<uint32_t>& Frames(bool withCursor)
    {
        static std::set<uint32_t> frames[2];
        return frames[withCursor ? 1 : 0];
    }

    // Plays the walk at the first test that reads it.
    static const ProgramRun& Get()
    {
        if (!s_Run) {
            s_Work = std::make_unique<oxa::test::TempFolder>("demo-walk-program");
            s_Run = std::make_unique<ProgramRun>(std::vector<std::string>{
                "-input.script", DEMO_WALK_SCRIPT, "-input.frame_time", "20", "-capture.folder",
                s_Work->Native("captures"), "-capture.frames", List(Frames(false)), "-capture.cursor_frames",
                List(Frames(true)), "-Detection.GameOptions.SuggestedResX", "640",
                "-Detection.GameOptions.SuggestedResY", "480",
                // The second zone's water and depth of field, which the
                // detection of a software renderer leaves off.
                "-Detection.GameOptions.GraphicsQuality", "2", "-platform.save_dir",
                oxa::FileManager::Instance().NativeToVirtual(s_Work->Native("save/").c_str()).c_str()});
        }
        return *s_Run;
    }

    static const oxa::test::TempFolder& Work()
    {
        Get();
        return *s_Work;
    }

    // Gone with the tests, before the allocators at exit.
    static void Release()
    {
        s_Run.reset();
        s_Work.reset();
    }

private:
    static std::string List(const std::set<uint32_t>& frames)
    {
        std::string list;
        for (const uint32_t frame : frames)
            list += (list.empty() ? "" : ",") + std::to_string(frame);
        return list;
    }

    static inline std::unique_ptr<oxa::test::TempFolder> s_Work;
    static inline std::unique_ptr<ProgramRun> s_Run;
};

template <bool DrawsCursor> class WalkProgramFixture : public testing::Test {
public:
    // Asks the run for captures of these frames; true, for a namespace
    // scope constant to hold.
    static bool Capture(std::initializer_list<uint32_t> frames)
    {
        if (WalkProgramRun::Frames(false).empty() && WalkProgramRun::Frames(true).empty())
            testing::AddGlobalTestEnvironment(new Environment);
        WalkProgramRun::Frames(DrawsCursor).insert(frames.begin(), frames.end());
        return true;
    }

    static size_t CapturesAskedFor() { return WalkProgramRun::Frames(DrawsCursor).size(); }

protected:
    static const ProgramRun& Run() { return WalkProgramRun::Get(); }
    static std::string SaveFolder() { return WalkProgramRun::Work().Native("save"); }

    // The capture of a frame, 640 x 480 pixels (none when it is missing).
    static std::vector<uint32_t> Picture(uint32_t frame)
    {
        uint32_t width = 0, height = 0;
        std::string name = CaptureName(frame);
        if (DrawsCursor)
            name.insert(name.size() - 4, "_cursor");
        return DecodeImage(WalkProgramRun::Work().Native("captures/") + name, width, height);
    }

private:
    class Environment : public testing::Environment {
    public:
        void TearDown() override { WalkProgramRun::Release(); }
    };
};

using WalkProgramTest = WalkProgramFixture<false>;
using CursorWalkProgramTest = WalkProgramFixture<true>;

} // namespace demo_test
