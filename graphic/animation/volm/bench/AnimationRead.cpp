// Reading a 10 MB animation file body (100 linear rotation tracks of 5,000
// keys) into a new animation, against reading its bytes off the same stream,
// and against a plain reader of the same layout building plain tracks.

#include <volm/Animation.h>
#include <volm/TrackLinear.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>

#include <PlainRecords.h>
#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The keys alone take 100 x 5,000 x 20 bytes = 10,000,000; types, names and counts come on top.
std::string AnimationBytes()
{
    VOLM::Animation animation;
    animation.SetDuration(500.0f);
    for (int t = 0; t < 100; ++t) {
        // AddTrack takes ownership only when no track of that name is present. The index in the
        // name keeps all 100 distinct; a repeated name would be refused, leaving this pointer
        // without an owner and the body one track short.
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

// Our side: the body read into a new animation.
void ReadAnimation(const std::string& bytes)
{
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    oxa::BinaryReader reader(&stream, nullptr);
    // The body opens with the duration and carries no version of its own, so the reader must be
    // given one before Serialize runs.
    reader.SetVersion(18);
    VOLM::Animation animation;
    animation.Serialize(reader);
    benchmark::DoNotOptimize(animation.GetNumberOfTracks());
}

void RatioReadAnimation(benchmark::State& state)
{
    const std::string bytes = AnimationBytes();
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    // Allocated once, outside the lambdas, so a run of the peer makes no buffer, while
    // ReadAnimation builds its tracks anew each time.
    std::vector<char> copy(size);
    oxa::bench::CompareWithPeer(
        state, 0.1,
        [&] { ReadAnimation(bytes); },
        [&] {
            oxa::InputMemoryStream stream(bytes.data(), size);
            oxa::BinaryReader reader(&stream, nullptr);
            benchmark::DoNotOptimize(reader.Serialize(copy.data(), size, 1));
            benchmark::ClobberMemory();
        });
    state.counters["data_bytes"] = double(size);
}
BENCHMARK(RatioReadAnimation)->Name("Ratio/Animation/Read10MB")->Unit(benchmark::kMillisecond);

// The same body as a program would read it by hand: the duration, the delta
// flag, then each track's type, name, terminator and keys (a time and four
// rotation components), then the instants.
struct PlainKey {
    // Five floats make 20 bytes, what a key takes in the body. ReadPlain bounds the key count by
    // sizeof(PlainKey), so another field here would make it refuse good input.
    float time;
    float x, y, z, w;
};
struct PlainReadTrack {
    uint32_t type;
    std::string name;
    std::vector<PlainKey> keys;
};
struct PlainAnimation {
    float duration = 0.0f;
    bool isDelta = false;
    std::vector<PlainReadTrack> tracks;
    std::vector<std::pair<float, uint32_t>> instants;
};

void ReadPlain(const std::string& bytes, PlainAnimation& animation)
{
    oxa::bench::PlainReader in(bytes.data(), bytes.size());
    animation.duration = in.Take<float>();
    animation.isDelta = in.TakeBool();
    const uint32_t tracks = in.Take<uint32_t>();
    animation.tracks.resize(tracks);
    for (PlainReadTrack& track : animation.tracks) {
        track.type = in.Take<uint32_t>();
        track.name = in.TakeText();
        // The value is dropped, but it has to be consumed or the key count would be read from the
        // wrong place.
        in.TakeBool();
        const uint32_t keys = in.Take<uint32_t>();
        // Checked before the resize, so an oversized count throws instead of allocating. Dividing
        // avoids overflowing a product: with 100 bytes left, 5 keys pass and 6 throw.
        if (keys > in.Left() / sizeof(PlainKey))
            throw std::runtime_error("too many keys");
        track.keys.resize(keys);
        for (PlainKey& key : track.keys) {
            key.time = in.Take<float>();
            key.x = in.Take<float>();
            key.y = in.Take<float>();
            key.z = in.Take<float>();
            key.w = in.Take<float>();
        }
    }
    animation.instants.resize(in.Take<uint32_t>());
    for (auto& instant : animation.instants) {
        instant.first = in.Take<float>();
        instant.second = in.Take<uint32_t>();
    }
}

void RatioReadAnimationPlain(benchmark::State& state)
{
    const std::string bytes = AnimationBytes();
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    PlainAnimation check;
    ReadPlain(bytes, check);
    // Tested before any timing. Tracks follow one another in the body, so a field misread earlier
    // would normally upset the last track too. The size test comes first because back() needs a
    // non-empty vector; both numbers must match the loops in AnimationBytes.
    if (check.tracks.size() != 100 || check.tracks.back().keys.size() != 5000) {
        state.SkipWithError("the plain reader does not read the layout");
        return;
    }
    oxa::bench::CompareWithPeer(
        state, 0.5,
        [&] { ReadAnimation(bytes); },
        [&] {
            // Local to the run, so the peer also pays for allocating and freeing its tracks, as
            // ReadAnimation does.
            PlainAnimation animation;
            ReadPlain(bytes, animation);
            benchmark::DoNotOptimize(animation.tracks.data());
        });
    state.counters["data_bytes"] = double(size);
}
BENCHMARK(RatioReadAnimationPlain)->Name("Ratio/Animation/Read10MB/PlainReader")->Unit(benchmark::kMillisecond);

} // namespace
