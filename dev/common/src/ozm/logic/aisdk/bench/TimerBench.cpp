// One frame of 1,000 started timers (none fires) against a vector of 1,000
// std::function calls that each add the step to a counter.
#include "BenchWorld.h"

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Timer.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kTimers = 1000;

void Ratio_TimerFrame(benchmark::State& state)
{
    ai_bench::StaticWorld([](ai_test::World& world) { world.Open(); });
    std::vector<std::unique_ptr<ai::Timer>> timers;
    for (uint32_t i = 0; i < kTimers; ++i)
        timers.push_back(std::make_unique<ai::Timer>(0xFFFFFFFFu, true));
    std::vector<uint64_t> counters(kTimers, 0);
    std::vector<std::function<void(uint32_t)>> calls;
    for (uint32_t i = 0; i < kTimers; ++i)
        calls.emplace_back([&counters, i](uint32_t step) { counters[i] += step; });
    tavik::Engine::DoFrameSignalType& frame = ai::EngineGetSignalDoFrame();
    // A step of 0 keeps the timers from ever reaching their tick.
    oxa::bench::CompareWithPeer(
        state, 0.5, [&] { frame.Emit(0, 1); },
        [&] {
            for (const auto& call : calls)
                call(0);
        },
        kTimers);
    benchmark::DoNotOptimize(counters.data());
}

BENCHMARK(Ratio_TimerFrame)->Name("Ratio/TimerFrameOf1000");

} // namespace
