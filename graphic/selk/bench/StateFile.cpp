// Saving and restoring the state of 10,000 particles (position, velocity and
// age) in memory, against a memcpy of the same bytes.
#include "BenchSystem.h"

#include <selk/ParticleInterfaces.h>

#include <base/BinaryWriter.h>
#include <base/GenericReader.h>
#include <base/StreamMemory.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kParticles = 10000;

void MakeSystem(selk_bench::BenchSystem& system)
{
    system.channels = {new selk::IPositionV3(), new selk::IVelocityV3(), new selk::ILifeTime()};
    system.Fill(kParticles);
}

std::vector<uint8_t> Save(selk_bench::BenchSystem& system)
{
    oxa::OutputMemoryStream stream;
    {
        oxa::BinaryWriter writer(&stream, nullptr);
        writer.WriteUniqueHeader();
        system.SaveSystemState(writer);
    }
    stream.Flush();
    uint32_t size = 0;
    const uint8_t* data = stream.GetBuffer(size);
    return std::vector<uint8_t>(data, data + size);
}

void RatioSaveState(benchmark::State& state)
{
    selk_bench::BenchSystem system;
    MakeSystem(system);
    const std::vector<uint8_t> bytes = Save(system);
    std::vector<uint8_t> copy(bytes.size());
    oxa::bench::CompareWithPeer(
        state, 0.2,
        [&] {
            oxa::OutputMemoryStream stream;
            oxa::BinaryWriter writer(&stream, nullptr);
            writer.WriteUniqueHeader();
            system.SaveSystemState(writer);
            stream.Flush();
            benchmark::DoNotOptimize(stream);
        },
        [&] {
            std::memcpy(copy.data(), bytes.data(), bytes.size());
            benchmark::DoNotOptimize(copy.data());
        },
        kParticles);
}
BENCHMARK(RatioSaveState)->Name("Ratio/Selk/SaveState10000");

void RatioLoadState(benchmark::State& state)
{
    selk_bench::BenchSystem system;
    MakeSystem(system);
    const std::vector<uint8_t> bytes = Save(system);
    std::vector<uint8_t> copy(bytes.size());
    oxa::bench::CompareWithPeer(
        state, 0.2,
        [&] {
            oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
            const std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
            benchmark::DoNotOptimize(system.LoadSystemState(*reader));
        },
        [&] {
            std::memcpy(copy.data(), bytes.data(), bytes.size());
            benchmark::DoNotOptimize(copy.data());
        },
        kParticles);
}
BENCHMARK(RatioLoadState)->Name("Ratio/Selk/LoadState10000");

} // namespace

BENCHMARK_MAIN();
