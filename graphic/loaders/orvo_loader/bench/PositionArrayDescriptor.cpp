// A 1,000,000-element position array read and written through its descriptor,
// against one array transfer of the same bytes through the same serializer:
// the descriptor's cost beyond the transfer is its count, its name and (when
// reading) the array it creates.

#include <orvo_loader/Module.h>
#include <orvo_loader/ResourceDescriptor.h>

#include <orvo/Array.h>
#include <orvo/Module.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/ClassDescriptor.h>
#include <base/FileArchive.h>
#include <base/RefPtr.h>
#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Both benchmark functions draw on one shared Setup, which starts the modules, fills a position
// array and serializes it once into the bytes that reading later consumes. Each function passes
// CompareWithPeer two bodies that move the same 12,000,000 bytes of floats: the first through the
// class descriptor, the second with a single Serialize call. Streams, readers and writers are
// built inside both bodies, so their cost falls on both sides.
constexpr uint32_t kElements = 1000000;
constexpr uint32_t kVersion = 12;

// The rendering core and the loaders started for the setup's life: they
// stop after the setup's arrays go.
struct Modules {
    Modules()
    {
        orvo::Init();
        orvo_loader::Init();
    }
    ~Modules()
    {
        orvo_loader::Shutdown();
        orvo::Shutdown();
    }
    // A copy would run Shutdown a second time for a single Init and unbalance the modules' counts.
    Modules(const Modules&) = delete;
    Modules& operator=(const Modules&) = delete;
};

struct Setup {
    Setup()
    {
        std::vector<oxa::Vector3> points(kElements);
        for (uint32_t i = 0; i < kElements; ++i)
            points[i] = oxa::Vector3(float(i), float(i) * 0.5f, -float(i));
        array = orvo::ArrayVertexPos::Create(kElements, points.data());
        // The lookup needs the descriptors that orvo_loader::Init registers; the modules member
        // has already run it by the time this constructor body starts.
        descriptor = oxa::ClassDescriptor::Find("orvo::ArrayVertexPos");
        // The body as the descriptor writes it: the name length, the count,
        // then the floats.
        body = oxa::test::MemoryStreamBytes<std::vector<uint8_t>>([&](oxa::OutputMemoryStream& stream) {
            oxa::BinaryWriter writer(&stream, nullptr);
            writer.SetContext(kVersion, &archive);
            void* object = orvo_loader::ToObject(array.Get());
            descriptor->SerializeInstance(writer, object);
        });
        // A flat copy, three floats per element, gives the writing peer plain memory to send
        // without touching the array object.
        floats.assign(reinterpret_cast<const float*>(array->GetArray()),
                      reinterpret_cast<const float*>(array->GetArray()) + 3 * kElements);
    }

    // Must stay the first member: members are built in declaration order and destroyed in reverse,
    // so the array reference is dropped while the modules still run.
    Modules modules;
    oxa::FileArchive archive{kVersion, nullptr, nullptr};
    oxa::RefPtr<orvo::ArrayVertexPos> array;
    oxa::ClassDescriptor* descriptor = nullptr;
    std::vector<uint8_t> body;
    std::vector<float> floats;
};

Setup& Shared()
{
    // Built on the first call and kept until the program exits, so its cost stays outside the
    // compared bodies.
    static Setup setup;
    return setup;
}

void Read(benchmark::State& state, bool elementByElement)
{
    Setup& setup = Shared();
    // Allocated once out here, so the peer pays for no allocation while the descriptor's side
    // creates its array on every run.
    std::vector<float> target(3 * kElements);
    const uint32_t floatBytes = 12 * kElements;
    oxa::bench::CompareWithPeer(
        state, 0.8,
        [&] {
            oxa::InputMemoryStream stream(setup.body.data(), static_cast<uint32_t>(setup.body.size()));
            oxa::BinaryReader reader(&stream, nullptr);
            reader.EnableScriptOutput(elementByElement); // a mirror (none here) takes every value alone
            reader.SetContext(kVersion, &setup.archive);
            void* object = nullptr;
            setup.descriptor->SerializeInstance(reader, object);
            oxa::RefPtr<orvo::Resource> created(orvo_loader::ToResource(object));
            benchmark::DoNotOptimize(created.Get());
        },
        [&] {
            // The floats end the record, so counting back from the end skips the name length and
            // count whatever their size: with 8 bytes ahead of them, the offset would be 8.
            oxa::InputMemoryStream stream(setup.body.data() + setup.body.size() - floatBytes, floatBytes);
            oxa::BinaryReader reader(&stream, nullptr);
            benchmark::DoNotOptimize(reader.Serialize(target.data(), 3 * kElements, 4));
            benchmark::ClobberMemory();
        },
        kElements);
}

void Write(benchmark::State& state)
{
    Setup& setup = Shared();
    oxa::bench::CompareWithPeer(
        state, 0.8,
        [&] {
            oxa::OutputMemoryStream stream;
            oxa::BinaryWriter writer(&stream, nullptr);
            writer.SetContext(kVersion, &setup.archive);
            void* object = orvo_loader::ToObject(setup.array.Get());
            setup.descriptor->SerializeInstance(writer, object);
            stream.Flush();
            benchmark::ClobberMemory();
        },
        [&] {
            oxa::OutputMemoryStream stream;
            oxa::BinaryWriter writer(&stream, nullptr);
            benchmark::DoNotOptimize(writer.Serialize(setup.floats.data(), 3 * kElements, 4));
            stream.Flush();
            benchmark::ClobberMemory();
        },
        kElements);
}

BENCHMARK_CAPTURE(Read, PositionArrayRead, false)->Name("Ratio/PositionArrayRead")->Iterations(15)->UseRealTime();
// Only the descriptor's side changes with true; the peer still moves all 3,000,000 floats in one
// call.
BENCHMARK_CAPTURE(Read, PositionArrayReadElementByElement, true)
    ->Name("Ratio/PositionArrayReadElementByElement")
    ->Iterations(9)
    ->UseRealTime();
BENCHMARK(Write)->Name("Ratio/PositionArrayWrite")->Iterations(15)->UseRealTime();

} // namespace
