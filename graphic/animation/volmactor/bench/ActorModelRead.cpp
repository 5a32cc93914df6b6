// Reading an actor model of 1,000 bones with per-axis animated positions and
// Euler rotations, against reading the same bytes as plain 32-bit values
// through the same serializer.

#include <volmactor/ActorModel.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

std::string ModelBytes()
{
    VOLMActor::ActorModel model;
    for (int b = 0; b < 1000; ++b) {
        auto bone = std::make_unique<VOLMActor::BoneModel>();
        const std::string name = "bench bone " + std::to_string(b);
        bone->SetName(name.c_str());
        bone->SetFatherIndex(static_cast<short>(b - 1));
        bone->SetLocalXYZPosition(oxa::Vector3(1.0f, 2.0f, 3.0f), (name + " pos").c_str(), true, true, true);
        bone->SetLocalXYZRotation(oxa::Vector3(0.1f, 0.2f, 0.3f), (name + " rot").c_str(), true, true, true);
        model.GetBoneModels().push_back(std::move(bone));
    }
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        model.Serialize(writer);
    });
}

void RatioReadActorModel(benchmark::State& state)
{
    const std::string bytes = ModelBytes();
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    oxa::bench::CompareWithPeer(
        state, 0.1,
        [&] {
            oxa::InputMemoryStream stream(bytes.data(), size);
            oxa::BinaryReader reader(&stream, nullptr);
            reader.SetVersion(18);
            VOLMActor::ActorModel model;
            model.Serialize(reader);
            benchmark::DoNotOptimize(model.GetBoneModels().size());
        },
        [&] {
            oxa::InputMemoryStream stream(bytes.data(), size);
            oxa::BinaryReader reader(&stream, nullptr);
            uint32_t sum = 0;
            for (uint32_t i = 0; i < size / 4; ++i) {
                uint32_t value = 0;
                reader.Serialize(value);
                sum += value;
            }
            benchmark::DoNotOptimize(sum);
        });
    state.counters["bytes"] = double(size);
}
BENCHMARK(RatioReadActorModel)->Name("Ratio/ActorModel/Read1000Bones")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
