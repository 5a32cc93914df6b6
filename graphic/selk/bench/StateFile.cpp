// Saving and restoring the state of 10,000 particles (position, velocity and
// age) in memory, against a memcpy of the same bytes, and against a plain
// writer and reader of the same layout over plain arrays.
#include "BenchSystem.h"

#include <selk/DeathList.h>
#include <selk/ParticleInterfaces.h>

#include <base/BinaryWriter.h>
#include <base/GenericReader.h>
#include <base/StreamMemory.h>

#include <PlainRecords.h>
#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kStateFileParticles = 10000;

void MakeSystem(selk_bench::BenchSystem& system)
{
    system.channels = {new selk::IPositionV3(), new selk::IVelocityV3(), new selk::ILifeTime()};
    system.Fill(kStateFileParticles);
}

// Our side of the save: the header and the state into `stream`, flushed.
void SaveInto(selk_bench::BenchSystem& system, oxa::OutputMemoryStream& stream)
{
    {
        oxa::BinaryWriter writer(&stream, nullptr);
        writer.WriteUniqueHeader();
        system.SaveSystemState(writer);
    }
    stream.Flush();
}

std::vector<uint8_t> Save(selk_bench::BenchSystem& system)
{
    oxa::OutputMemoryStream stream;
    SaveInto(system, stream);
    uint32_t size = 0;
    const uint8_t* data = stream.GetBuffer(size);
    return std::vector<uint8_t>(data, data + size);
}

// Our side of the load.
bool Load(selk_bench::BenchSystem& system, const std::vector<uint8_t>& bytes)
{
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    const std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
    return system.LoadSystemState(*reader);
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
            SaveInto(system, stream);
            benchmark::DoNotOptimize(stream);
        },
        [&] {
            std::memcpy(copy.data(), bytes.data(), bytes.size());
            benchmark::DoNotOptimize(copy.data());
        },
        kStateFileParticles);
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
        [&] { benchmark::DoNotOptimize(Load(system, bytes)); },
        [&] {
            std::memcpy(copy.data(), bytes.data(), bytes.size());
            benchmark::DoNotOptimize(copy.data());
        },
        kStateFileParticles);
}
BENCHMARK(RatioLoadState)->Name("Ratio/Selk/LoadState10000");

// The state file as a program would keep it by hand: the header and the five
// counts, then each channel's identifier and its particles' values, a
// channel's element being `width` floats.
struct PlainChannel {
    uint32_t id = 0;
    uint32_t width = 0;
    std::vector<float> values;
};
struct PlainState {
    char header[8] = {};
    uint32_t classID = 0, version = 0, maximum = 0, count = 0;
    std::vector<PlainChannel> channels;
};

uint32_t ChannelWidth(uint32_t id)
{
    if (id == selk::IPositionV3::ClassInterfaceID || id == selk::IVelocityV3::ClassInterfaceID)
        return 3;
    if (id == selk::ILifeTime::ClassInterfaceID)
        return 1;
    // The death list and the system's own force accumulator (outside an
    // update) save nothing.
    if (id == selk::IDeathList::ClassInterfaceID || id == selk::IAccumulatorV3::ClassInterfaceID)
        return 0;
    throw std::runtime_error("unknown channel " + std::to_string(id));
}

void WritePlain(const PlainState& state, std::vector<uint8_t>& out)
{
    size_t size = sizeof state.header + 5 * sizeof(uint32_t);
    for (const PlainChannel& channel : state.channels)
        size += sizeof channel.id + channel.values.size() * sizeof(float);
    oxa::bench::PlainWriter writer(out, size);
    writer.Bytes(state.header, sizeof state.header);
    writer.Put(state.classID);
    writer.Put(state.version);
    writer.Put(state.maximum);
    writer.Put(state.count);
    writer.Put(static_cast<uint32_t>(state.channels.size()));
    for (const PlainChannel& channel : state.channels) {
        writer.Put(channel.id);
        for (const float value : channel.values)
            writer.Put(value);
    }
}

// Reads every channel into `staging` first and copies it over `state` only
// once the whole file has been read, as the system's load does.
bool ReadPlain(const std::vector<uint8_t>& bytes, PlainState& state, PlainState& staging)
{
    oxa::bench::PlainReader in(bytes.data(), bytes.size());
    in.Bytes(staging.header, sizeof staging.header);
    staging.classID = in.Take<uint32_t>();
    staging.version = in.Take<uint32_t>();
    staging.maximum = in.Take<uint32_t>();
    staging.count = in.Take<uint32_t>();
    if (staging.count > state.maximum)
        return false;
    const uint32_t channels = in.Take<uint32_t>();
    staging.channels.resize(channels);
    for (PlainChannel& channel : staging.channels) {
        channel.id = in.Take<uint32_t>();
        channel.width = ChannelWidth(channel.id);
        channel.values.resize(size_t(staging.count) * channel.width);
        for (float& value : channel.values)
            value = in.Take<float>();
    }
    state.count = staging.count;
    for (size_t c = 0; c < staging.channels.size() && c < state.channels.size(); ++c)
        std::memcpy(state.channels[c].values.data(), staging.channels[c].values.data(),
                    staging.channels[c].values.size() * sizeof(float));
    return true;
}

// The plain form of the system's saved bytes, read with the plain reader,
// with the room of the system's channels.
PlainState PlainFrom(const std::vector<uint8_t>& bytes)
{
    PlainState state;
    state.maximum = kStateFileParticles;
    state.channels.resize(8);
    for (PlainChannel& channel : state.channels)
        channel.values.resize(size_t(kStateFileParticles) * 3);
    PlainState staging;
    if (!ReadPlain(bytes, state, staging))
        throw std::runtime_error("the saved state does not load");
    state = staging;
    return state;
}

void RatioSaveStatePlain(benchmark::State& state)
{
    selk_bench::BenchSystem system;
    MakeSystem(system);
    const std::vector<uint8_t> bytes = Save(system);
    const PlainState plain = PlainFrom(bytes);
    std::vector<uint8_t> check;
    WritePlain(plain, check);
    if (check != bytes) {
        state.SkipWithError("the plain writer does not write the layout");
        return;
    }
    oxa::bench::CompareWithPeer(
        state, 0.5,
        [&] {
            oxa::OutputMemoryStream stream;
            SaveInto(system, stream);
            benchmark::DoNotOptimize(stream);
        },
        [&] {
            std::vector<uint8_t> out;
            WritePlain(plain, out);
            benchmark::DoNotOptimize(out.data());
        },
        kStateFileParticles);
}
BENCHMARK(RatioSaveStatePlain)->Name("Ratio/Selk/SaveState10000/PlainWriter");

void RatioLoadStatePlain(benchmark::State& state)
{
    selk_bench::BenchSystem system;
    MakeSystem(system);
    const std::vector<uint8_t> bytes = Save(system);
    PlainState plain = PlainFrom(bytes);
    PlainState staging;
    oxa::bench::CompareWithPeer(
        state, 0.5,
        [&] { benchmark::DoNotOptimize(Load(system, bytes)); },
        [&] {
            // A new staging copy each time, as the system's load allocates
            // its pending elements.
            staging = PlainState();
            benchmark::DoNotOptimize(ReadPlain(bytes, plain, staging));
        },
        kStateFileParticles);
}
BENCHMARK(RatioLoadStatePlain)->Name("Ratio/Selk/LoadState10000/PlainReader");

} // namespace
