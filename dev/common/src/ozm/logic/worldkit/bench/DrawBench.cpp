// A million draws in [0, 100) through the draw routine, from a class's own
// generator, against a million of std::uniform_real_distribution over
// std::minstd_rand. The routine holds its value below 1 and works its range
// in double over the subtractive generator, whose state lives in memory and
// whose step is a call into the base library, where the standard pair is
// inlined whole with its state in registers: a third of its speed is the
// aim.
#include <ozm_ai_worldkit/Draw.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

namespace {

constexpr uint32_t kDraws = 1000000;

void Ratio_Draws(benchmark::State& state)
{
    ai::ResetDrawHook();
    oxa::RandomUniform own(12345);
    std::minstd_rand peerGenerator(12345);
    std::uniform_real_distribution<float> peerDistribution(0.0f, 100.0f);
    double oursSum = 0.0;
    double peerSum = 0.0;
    oxa::bench::CompareWithPeer(
        state, 0.33,
        [&] {
            for (uint32_t i = 0; i < kDraws; ++i)
                oursSum += ai::DrawRange(own, 0.0f, 100.0f);
        },
        [&] {
            for (uint32_t i = 0; i < kDraws; ++i)
                peerSum += peerDistribution(peerGenerator);
        },
        kDraws);
    benchmark::DoNotOptimize(oursSum);
    benchmark::DoNotOptimize(peerSum);
}

BENCHMARK(Ratio_Draws)->Name("Ratio/MillionDraws");

} // namespace
