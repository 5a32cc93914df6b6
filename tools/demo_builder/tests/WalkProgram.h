#pragma once

// The game program playing the whole walk as the run command plays it
// headless (the engine's clock 20 ms a frame, the water and the depth of
// field asked for, a save folder of its own), once for all the tests of a
// process: each test file asks for the frames it reads before the tests
// start (at its static initialisation), and the run captures them all. The
// cursor drawn into the captures covers what other captures compare around
// the hand, so the frames that need it (the hand and what it carries),
// CursorWalkProgramTest's, are captured a second time in the same run once
// the cursor is drawn, into pictures of their own. Where a display is there,
// the run is the one in a window (window/WindowWalkTest.cpp), watched through
// the window's picture besides.

#include "DemoWalk.h"
#include "ProgramRun.h"

#include <test_support/BuildPaths.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace demo_test {

// What a run of the program left: its exit status and its output.
struct RunOutcome {
    int status = -1;
    std::string output;

    int Status() const { return status; }
    const std::string& Output() const { return output; }
};

// The one run of the walk that both fixtures read: the frames captured
// before the cursor, and those captured whole, with the cursor drawn.
class WalkProgramRun {
public:
    // Plays the program with these arguments somewhere of its own (a
    // window), or gives nothing when it cannot (no display): the run is then
    // the headless one.
    using Runner = std::function<std::optional<RunOutcome>(const std::vector<std::string>& arguments)>;

    // Makes `runner` the run's; true, for a namespace scope constant to hold.
    static bool RunWith(Runner runner)
    {
        TheRunner() = std::move(runner);
        return true;
    }

    static std::set<uint32_t>& Frames(bool withCursor)
    {
        static std::set<uint32_t> frames[2];
        return frames[withCursor ? 1 : 0];
    }

    // Plays the walk at the first test that reads it.
    static const RunOutcome& Get()
    {
        if (!s_Run) {
            s_Work = std::make_unique<oxa::test::TempFolder>("demo-walk-program");
            const std::vector<std::string> arguments{
                "-input.script", test_support::BuildPath("DEMO_WALK_SCRIPT"), "-input.frame_time", "20",
                "-capture.folder", s_Work->Native("captures"), "-capture.frames", List(Frames(false)),
                "-capture.cursor_frames", List(Frames(true)), "-Detection.GameOptions.SuggestedResX", "640",
                "-Detection.GameOptions.SuggestedResY", "480",
                // The second zone's water and depth of field, which the
                // detection of a software renderer leaves off.
                "-Detection.GameOptions.GraphicsQuality", "2", "-platform.save_dir",
                oxa::FileManager::Instance().NativeToVirtual(s_Work->Native("save/").c_str()).c_str()};
            std::optional<RunOutcome> outcome = TheRunner() ? TheRunner()(arguments) : std::nullopt;
            if (!outcome) {
                const ProgramRun run(arguments);
                outcome = RunOutcome{run.Status(), run.Output()};
            }
            s_Run = std::make_unique<RunOutcome>(std::move(*outcome));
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

    static Runner& TheRunner()
    {
        static Runner runner;
        return runner;
    }

    static inline std::unique_ptr<oxa::test::TempFolder> s_Work;
    static inline std::unique_ptr<RunOutcome> s_Run;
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
    static const RunOutcome& Run() { return WalkProgramRun::Get(); }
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
