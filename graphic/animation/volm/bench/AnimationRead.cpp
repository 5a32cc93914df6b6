// Reading a 10 MB animation file body (100 linear rotation tracks of 5,000
// keys) into a new animation, against reading its bytes off the same stream.

#include <volm/Animation.h>
#include <volm/TrackLinear.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::string AnimationBytes()
{
    VOLM::Animation animation;
    animation.SetDuration(500.0f);
    for (int t = 0; t < 100; ++t) {
        auto* track = new VOLM::TrackLinear_Quat;
        track->SetName(("bench bone " + std::to_string(t)).c_str());
        for (int k = 0; k < 5000; ++k) {
            oxa::Quaternion q;
            track->AddKey({0.1f * float(k), q.SetRotationAxis(oxa::Vector3::BaseK, 0.001f * float(k + t))});
        }
        animation.AddTrack(track);
    }
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        animation.Serialize(writer);
    });
}

void RatioReadAnimation(benchmark::State& state)
{
    const std::string bytes = AnimationBytes();
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    std::vector<char> copy(size);
    oxa::bench::CompareWithPeer(
        state, 0.1,
        [&] {
            oxa::InputMemoryStream stream(bytes.data(), size);
            oxa::BinaryReader reader(&stream, nullptr);
            reader.SetVersion(18);
            VOLM::Animation animation;
            animation.Serialize(reader);
            benchmark::DoNotOptimize(animation.GetNumberOfTracks());
        },
        [&] {
            oxa::InputMemoryStream stream(bytes.data(), size);
            oxa::BinaryReader reader(&stream, nullptr);
            benchmark::DoNotOptimize(reader.Serialize(copy.data(), size, 1));
            benchmark::ClobberMemory();
        });
    state.counters["bytes"] = double(size);
}
BENCHMARK(RatioReadAnimation)->Name("Ratio/Animation/Read10MB")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
