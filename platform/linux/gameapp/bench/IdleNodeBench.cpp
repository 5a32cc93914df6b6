// What a still picture costs: the processor time the game program takes per
// second of wall-clock time at the demo's start node once its look around
// has ended, in a window on an X display whose swaps do not wait for the
// refresh (Xvfb with a software OpenGL). `ours` is the paced program (its
// defaults), `peer` the same program unpaced ("-graphic.max_fps 0"), both as
// processor nanoseconds per wall-clock second; `ratio` is how many times
// less the paced one takes. Without a display the benchmark runs itself
// again under xvfb-run.

#include "DemoSession.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr double kSampleSeconds = 5.0;
// The paced program is meant to take at most a quarter of what the unpaced
// one does.
constexpr double kTarget = 4.0;

// Processor seconds per wall-clock second at the still start node; negative
// when the game could not be brought there.
double StillNodeLoad(const std::vector<std::string>& arguments, std::string& failure)
{
    std::string reason;
    std::unique_ptr<play_test::DemoSession> session = play_test::DemoSession::Open(reason);
    if (!session) {
        failure = reason;
        return -1.0;
    }
    if (!session->Start(arguments) || !session->WaitForTheLookAround()) {
        failure = "the start node's look around did not end: " + session->Output();
        session->Quit();
        return -1.0;
    }
    const double cpuStart = session->Game().ProcessorSeconds();
    const double wallStart = play_test::WallSeconds();
    play_test::SleepSeconds(kSampleSeconds);
    const double cpu = session->Game().ProcessorSeconds() - cpuStart;
    const double wall = play_test::WallSeconds() - wallStart;
    session->Quit();
    return cpu / wall;
}

void IdleStartNode(benchmark::State& state)
{
    double paced = 0.0, unpaced = 0.0;
    for (auto _ : state) {
        std::string failure;
        paced = StillNodeLoad({}, failure);
        unpaced = StillNodeLoad({"-graphic.max_fps", "0"}, failure);
        if (paced < 0.0 || unpaced < 0.0) {
            state.SkipWithError(failure.c_str());
            return;
        }
    }
    state.counters["ours"] = paced * 1e9;
    state.counters["peer"] = unpaced * 1e9;
    state.counters["ratio"] = paced > 0.0 ? unpaced / paced : 0.0;
    state.counters["target"] = kTarget;
}

// Both programs take the cores a player's machine gives them.
BENCHMARK(IdleStartNode)->Name("Ratio/IdleStartNodeCpuPerSecond/threads:4")->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::vector<char*> again{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                                 const_cast<char*>("-screen 0 1024x768x24")};
        for (int i = 0; i < argc; ++i)
            again.push_back(argv[i]);
        again.push_back(nullptr);
        ::execvp("xvfb-run", again.data());
        std::fprintf(stderr, "IdleNodeBench: no display and no xvfb-run to open one\n");
        return 1;
    }
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
