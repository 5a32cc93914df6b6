// Collecting the deaths of a frame from two solvers and compacting a channel
// over them, against the same work on the standard containers: the two passes
// inserted into a std::set, then an erase-remove compaction of a vector.
#include "BenchRenderer.h"

#include <selk/DeathList.h>
#include <selk/ParticleInterfaces.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr uint32_t kCompactionParticles = 10000;

// The indices two solvers kill in one frame, each pass ascending: about a
// quarter of the particles.
std::vector<uint32_t> Pass(uint32_t step, uint32_t offset)
{
    std::vector<uint32_t> indices;
    for (uint32_t i = offset; i < kCompactionParticles; i += step)
        indices.push_back(i);
    return indices;
}

void RatioDeathCompaction(benchmark::State& state)
{
    const std::vector<uint32_t> first = Pass(7, 3);
    const std::vector<uint32_t> second = Pass(11, 5);

    selk_bench::BenchRenderer renderer;
    selk::ILifeTime channel;
    selk_bench::Bind(channel, renderer, kCompactionParticles);
    selk::IDeathList deaths;
    deaths.Initialize(kCompactionParticles);

    std::vector<float> values(kCompactionParticles, 1.0f);
    std::vector<char> dead(kCompactionParticles, 0);
    std::set<uint32_t> listed;

    oxa::bench::CompareWithPeer(
        state, 1.0,
        [&] {
            deaths.Clear();
            deaths.Begin();
            for (uint32_t index : first)
                deaths.AddIndex(index);
            deaths.Begin();
            for (uint32_t index : second)
                deaths.AddIndex(index);
            channel.GarbageCollect(deaths.GetList());
            benchmark::DoNotOptimize(channel.GetData().m_Data);
        },
        [&] {
            listed.clear();
            listed.insert(first.begin(), first.end());
            listed.insert(second.begin(), second.end());
            for (uint32_t index : listed)
                dead[index] = 1;
            size_t at = 0;
            values.erase(std::remove_if(values.begin(), values.end(), [&](const float&) { return dead[at++] != 0; }),
                         values.end());
            benchmark::DoNotOptimize(values.data());
            values.resize(kCompactionParticles, 1.0f);
            for (uint32_t index : listed)
                dead[index] = 0;
        },
        kCompactionParticles);
    channel.Shutdown();
}
BENCHMARK(RatioDeathCompaction)->Name("Ratio/Selk/DeathMergeAndCompaction10000");

} // namespace
