// Replaying compiled command lists against the plainest alternative, a loop
// of virtual calls over as many objects. The implementations do next to
// nothing, so what is measured is the replay itself.

#include "StillTask.h"

#include <orvo/CommandList.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// Together these give 10,000 x 4 = 40,000 commands a pass, the figure that the object count and
// the per-command averages below are derived from.
constexpr int kTaskCount = 10000;
constexpr int kCommandsPerTask = 4;

using orvo_bench::CountingImp;
using orvo_bench::g_sink;

// Its Execute has the same body as CountingImp's, one volatile increment, so the two sides differ
// in how the call is reached and not in the work done.
class Plain {
public:
    virtual ~Plain() = default;
    virtual void Execute(orvo_api::Device*) { g_sink = g_sink + 1; }
};

struct Tasks {
    Tasks()
    {
        for (int task = 0; task < kTaskCount; ++task) {
            oxa::RefPtr<orvo::CommandList> list = orvo::CommandList::Create();
            for (int command = 0; command < kCommandsPerTask; ++command)
                list->AddCommand(new orvo::CommandPushPopHolder(new CountingImp));
            // Compiling here, after the last AddCommand, keeps that cost out of the timed loops.
            list->Compile();
            m_lists.push_back(list);
        }
        // One object per command rather than per list: 40,000 of them.
        for (int i = 0; i < kTaskCount * kCommandsPerTask; ++i)
            m_plain.push_back(std::make_unique<Plain>());
    }
    void Replay()
    {
        for (const oxa::RefPtr<orvo::CommandList>& list : m_lists)
            list->Execute(nullptr);
    }
    void Loop()
    {
        for (const std::unique_ptr<Plain>& object : m_plain)
            object->Execute(nullptr);
    }

    std::vector<oxa::RefPtr<orvo::CommandList>> m_lists;
    std::vector<std::unique_ptr<Plain>> m_plain;
};

// The static is built by the first benchmark that runs and then shared by the others. Call this
// before the timed loop, or the construction is measured too.
Tasks& GetTasks()
{
    static Tasks tasks;
    return tasks;
}

constexpr double kCommands = double(kTaskCount) * kCommandsPerTask;

void BM_ReplayCommandLists(benchmark::State& state)
{
    Tasks& tasks = GetTasks();
    for (auto _ : state)
        tasks.Replay();
    // The rate flag gives commands per second over all iterations and kInvert turns it over, so
    // the stored value is in seconds: 100 iterations in 0.008 s are 4,000,000 commands, or 2e-9.
    state.counters["ns_per_command"] =
        benchmark::Counter(kCommands, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplayCommandLists);

void BM_LoopOfVirtualCalls(benchmark::State& state)
{
    Tasks& tasks = GetTasks();
    for (auto _ : state)
        tasks.Loop();
    state.counters["ns_per_call"] =
        benchmark::Counter(kCommands, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoopOfVirtualCalls);

// Both in one run, alternating, with their ratio.
void BM_ReplayOverVirtualLoopRatio(benchmark::State& state)
{
    Tasks& tasks = GetTasks();
    using Clock = std::chrono::steady_clock;
    Clock::duration replay{};
    Clock::duration loop{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        tasks.Replay();
        // This one reading ends the replay and starts the loop, so no time falls between the two.
        const Clock::time_point middle = Clock::now();
        tasks.Loop();
        const Clock::time_point end = Clock::now();
        replay += middle - start;
        loop += end - middle;
    }
    // Five iterations make 200,000 commands, so a replay total of 1 ms comes out as 5 ns each.
    // These counters hold plain nanoseconds.
    const double runs = static_cast<double>(state.iterations()) * kCommands;
    const double replayNs = std::chrono::duration<double, std::nano>(replay).count() / runs;
    const double loopNs = std::chrono::duration<double, std::nano>(loop).count() / runs;
    state.counters["replay_ns_per_command"] = replayNs;
    state.counters["virtual_ns_per_call"] = loopNs;
    state.counters["ratio"] = loopNs > 0.0 ? replayNs / loopNs : 0.0;
}
BENCHMARK(BM_ReplayOverVirtualLoopRatio);

} // namespace
