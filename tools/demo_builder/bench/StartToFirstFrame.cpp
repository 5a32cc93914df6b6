// Start to first frame of the demo: the game program started on the demo
// world's data, timed from its start until the first frame it presented was
// read back (a capture of frame 1 appears). The program runs headless on
// SDL's offscreen driver unless the environment names a driver. The median of
// the runs is reported against a limit of its own: no peer starts this data.

#include "ProgramRun.h"

#include <RatioBenchmark.h>

#include <test_support/TempFolder.h>

#include <benchmark/benchmark.h>
#include <test_support/BuildPaths.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A start that takes longer than this is slow enough to look at.
constexpr double kLimitNanoseconds = 5e9;
// A run that has shown nothing by then is broken, not slow.
constexpr std::chrono::seconds kGiveUp{60};

using demo_test::ProgramRun;

bool WaitFor(const fs::path& path, Clock::time_point start)
{
    while (!fs::exists(path)) {
        if (Clock::now() - start > kGiveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

// One start of the program; the seconds to its first frame, or a negative
// value when it showed none.
double TimeOneStart(const oxa::test::TempFolder& work, uint32_t run)
{
    const std::string name = "run" + std::to_string(run);
    const std::string captures = work.Native(name + "/captures");
    const std::string status = work.Native(name + ".status");
    // The script closes the window a few frames after the first.
    const auto quoted = &ProgramRun::Quoted;
    const std::string line =
        "SDL_VIDEODRIVER=\"${SDL_VIDEODRIVER:-offscreen}\" SDL_AUDIODRIVER=\"${SDL_AUDIODRIVER:-dummy}\" " +
        quoted(test_support::BuildPath("GAMEAPP_PROGRAM")) + " -input.script " + quoted(work.Native("close.script")) +
        " -capture.folder " + quoted(captures) + " -capture.frames 1 -platform.save_dir " +
        quoted(work.Virtual(name + "/save/")) + " >/dev/null 2>&1; echo $? >" + quoted(status);
    const Clock::time_point start = Clock::now();
    if (std::system(("(" + line + ") &").c_str()) != 0)
        return -1.0;
    const bool shown = WaitFor(fs::path(captures) / "frame_00001.png", start);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The next run starts on an idle machine.
    WaitFor(status, start);
    return shown ? seconds : -1.0;
}

void StartToFirstFrame(benchmark::State& state)
{
    const oxa::test::TempFolder work("demo-start-bench");
    work.WriteText("close.script", "5 close\n");
    std::vector<double> times;
    uint32_t run = 0;
    for (auto _ : state) {
        const double seconds = TimeOneStart(work, run++);
        if (seconds < 0.0) {
            state.SkipWithError("the game program showed no frame of the demo");
            return;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e9);
    }
    state.counters["ours"] = oxa::bench::detail::Median(times);
    state.counters["limit"] = kLimitNanoseconds;
}

BENCHMARK(StartToFirstFrame)->Name("Ratio/DemoStartToFirstFrame")->UseManualTime()->Iterations(5)->Unit(
    benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
