// The frame's accumulator reset and the compaction of a vector channel over
// 10,000 particles, against a memset and a plain swap-with-last loop.
#include "BenchRenderer.h"

#include <selk/ParticleInterfaces.h>

#include <base/Vector3.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kParticles = 10000;

void RatioAccumulatorResetAndCompaction(benchmark::State& state)
{
    oxa::List<uint32_t> deadList;
    std::vector<uint32_t> deadVector;
    for (uint32_t i = 5; i < kParticles; i += 10) {
        deadList.push_back(i);
        deadVector.push_back(i);
    }

    selk_bench::BenchRenderer renderer;
    selk::IAccumulatorV3 accumulator;
    accumulator.Initialize(kParticles);
    selk::IVelocityV3 velocities;
    selk_bench::Bind(velocities, renderer, kParticles);
    velocities.InitData(oxa::Vector3(1.0f, 2.0f, 3.0f));
    const oxa::Vector3 zero(0.0f, 0.0f, 0.0f);

    std::vector<oxa::Vector3> forces(kParticles);
    std::vector<oxa::Vector3> plain(kParticles, oxa::Vector3(1.0f, 2.0f, 3.0f));

    // The dead indices come from the death list, a linked list, where the
    // peer walks a vector: that walk is most of the difference.
    oxa::bench::CompareWithPeer(
        state, 0.75,
        [&] {
            accumulator.InitData(zero);
            velocities.GarbageCollect(deadList);
            benchmark::DoNotOptimize(accumulator.GetData().m_Data);
            benchmark::DoNotOptimize(velocities.GetData().m_Data);
        },
        [&] {
            std::memset(static_cast<void*>(forces.data()), 0, forces.size() * sizeof(oxa::Vector3));
            size_t last = plain.size() - 1;
            for (auto dead = deadVector.rbegin(); dead != deadVector.rend(); ++dead)
                plain[*dead] = plain[last--];
            benchmark::DoNotOptimize(forces.data());
            benchmark::DoNotOptimize(plain.data());
        },
        kParticles);
    velocities.Shutdown();
    accumulator.Shutdown();
}
BENCHMARK(RatioAccumulatorResetAndCompaction)->Name("Ratio/Selk/AccumulatorResetAndCompaction10000");

} // namespace
