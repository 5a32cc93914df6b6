// Peak memory of the demo walk: the game program playing the whole scripted
// walk as tools/run plays it headless (the engine's fixed 20 ms frame clock,
// a save folder of its own, the second zone's water and depth of field asked
// for with the graphics quality the detection of a software renderer leaves
// off, and the frame captures tools/walk-captures lists written as PNG
// files) and a plain SDL/OpenGL program on the same kind of context drawing
// the start node's faces, each run to its end in a process of its own,
// headless on SDL's offscreen driver unless the environment names another.
// `ours` and `peer` are the two peak resident sets in bytes (medians of the
// runs), `ratio` the plain program's over the walk's: at least one half
// means the walk holds at most twice what a plain program on the context
// does. Both programs run on the cores the benchmark is given ("threads:N"
// in its name: tools/bench pins it to N cores), since the driver's threads
// and their memory follow the cores.

#include "platform/linux/PeakResident.h"

#include <RatioBenchmark.h>

#include <test_support/TempFolder.h>

#include <base/FileManager.h>

#include <benchmark/benchmark.h>
#include <test_support/BuildPaths.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kTarget = 0.5;
// The plain program's frames: its peak is reached within the first few.
constexpr const char* kPlainFrames = "300";

// tools/run's capture arguments for the walk, into `folder`: empty when the
// list cannot be read.
std::vector<std::string> CaptureArguments(const oxa::test::TempFolder& work, const std::string& folder)
{
    const std::string list = work.Native("captures.txt");
    const demo_bench::ChildRun listed = demo_bench::RunAndMeasure(
        test_support::BuildPath("WALK_CAPTURES_TOOL"), {test_support::BuildPath("DEMO_WALK_SCRIPT")}, list);
    if (listed.status != 0)
        return {};
    std::string frames, cursorFrames;
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind, name, frame;
        if (!(words >> kind >> name >> frame))
            return {};
        std::string& into = kind == "cursor" ? cursorFrames : frames;
        into += (into.empty() ? "" : ",") + frame;
    }
    if (frames.empty())
        return {};
    std::vector<std::string> arguments = {"-capture.folder", folder, "-capture.frames", frames};
    if (!cursorFrames.empty())
        arguments.insert(arguments.end(), {"-capture.cursor_frames", cursorFrames});
    return arguments;
}

void WalkPeakMemory(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const oxa::test::TempFolder work("demo-walk-memory");
    std::vector<double> walks;
    std::vector<double> plains;
    uint32_t run = 0;
    for (auto _ : state) {
        const std::string name = "run" + std::to_string(run++);
        const std::string save =
            oxa::FileManager::Instance().NativeToVirtual(work.Native(name + "/save/").c_str()).c_str();
        std::vector<std::string> arguments = CaptureArguments(work, work.Native(name + "/captures/"));
        if (arguments.empty()) {
            state.SkipWithError("the walk's captures cannot be listed");
            return;
        }
        arguments.insert(arguments.end(), {"-input.script", test_support::BuildPath("DEMO_WALK_SCRIPT"),
                                           "-input.frame_time", "20", "-platform.save_dir", save,
                                           "-Detection.GameOptions.GraphicsQuality", "2"});
        const demo_bench::ChildRun walk = demo_bench::RunAndMeasure(test_support::BuildPath("GAMEAPP_PROGRAM"),
                                                                    arguments, work.Native(name + "-walk.txt"));
        const demo_bench::ChildRun plain =
            demo_bench::RunAndMeasure(test_support::BuildPath("PLAIN_WINDOW_PROGRAM"), {kPlainFrames},
                                      work.Native(name + "-plain.txt"));
        if (walk.status != 0 || plain.status != 0) {
            state.SkipWithError(walk.status != 0 ? "the demo walk did not end well" : "the plain program failed");
            return;
        }
        walks.push_back(double(walk.peakResidentBytes));
        plains.push_back(double(plain.peakResidentBytes));
    }
    const double ours = oxa::bench::detail::Median(walks);
    const double peer = oxa::bench::detail::Median(plains);
    state.counters["ours"] = ours;
    state.counters["peer"] = peer;
    state.counters["ratio"] = ours > 0.0 ? peer / ours : 0.0;
    state.counters["target"] = kTarget;
    // tools/bench shows the two as sizes.
    state.counters["in_bytes"] = 1.0;
}

BENCHMARK(WalkPeakMemory)->Name("Ratio/DemoWalkPeakMemory/threads:1")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkPeakMemory)->Name("Ratio/DemoWalkPeakMemory/threads:2")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkPeakMemory)->Name("Ratio/DemoWalkPeakMemory/threads:4")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
