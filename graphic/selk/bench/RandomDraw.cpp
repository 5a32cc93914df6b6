// Drawing from the engine's shared generator against the standard library's
// generators with a uniform float distribution.
#include <selk/Randomizer.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kDraws = 1000;

// The engine's generator is the subtractive one whose sequences the stored
// effects were tuned with; minstd_rand is a single multiplication, so the
// aim against it is lower.
template <class Engine>
void RatioRandomAgainst(benchmark::State& state, double target)
{
    selk::Randomizer::Seed(12345);
    Engine engine(12345);
    std::uniform_real_distribution<float> distribution(-2.0f, 3.0f);
    float sum = 0.0f;
    oxa::bench::CompareWithPeer(
        state, target,
        [&] {
            for (int i = 0; i < kDraws; ++i)
                sum += selk::Randomizer::Random(-2.0f, 3.0f);
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            for (int i = 0; i < kDraws; ++i)
                sum += distribution(engine);
            benchmark::DoNotOptimize(sum);
        },
        kDraws);
}
void RatioRandomAgainstMinstd(benchmark::State& state)
{
    RatioRandomAgainst<std::minstd_rand>(state, 0.8);
}
void RatioRandomAgainstMt19937(benchmark::State& state)
{
    RatioRandomAgainst<std::mt19937>(state, 1.0);
}
BENCHMARK(RatioRandomAgainstMinstd)->Name("Ratio/Selk/RandomAgainstMinstdRand");
BENCHMARK(RatioRandomAgainstMt19937)->Name("Ratio/Selk/RandomAgainstMt19937");

} // namespace
