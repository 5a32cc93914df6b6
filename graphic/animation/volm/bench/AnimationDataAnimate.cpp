// Animating objects through their animation data against the plainest loop
// doing the same work: 100 objects of 60 real elements, each blending two
// layers of linear tracks. The peer evaluates the same tracks with kept key
// hints and lerps the two values; the data adds the layer clocks, the base
// search and the per-layer slots. Then the root motion's sub-sampling: two
// blended layers replayed in sub-steps against one layer in one pass, for
// frames of 1 to 100 quanta.

#include "RealLayers.h"

#include "../tests/TestObject.h"

#include <volm/Globals.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kObjects = 100;
constexpr int kElements = 60;
constexpr int kKeys = 100;
constexpr float kDuration = 10.0f;
constexpr float kQuantum = 1.0f / 128.0f;

std::string ElementName(int i) { return "bench element " + std::to_string(i); }

oxa::RefPtr<VOLM::Animation> Layer(float phase)
{
    return volmbench::RealLayer(ElementName, kElements, kKeys, kDuration, phase);
}

// The peer's side of one track: its keys and a kept hint.
struct PlainTrack {
    std::vector<float> times;
    std::vector<float> values;
    size_t hint = 0;

    explicit PlainTrack(const VOLM::TrackLinear_Real& track)
    {
        for (const auto& key : track.GetKeys()) {
            times.push_back(key.GetTime());
            values.push_back(key.GetValue());
        }
    }

    float At(float time)
    {
        if (time < times[hint])
            hint = 0;
        while (hint + 2 < times.size() && times[hint + 1] <= time)
            ++hint;
        const float u = (time - times[hint]) / (times[hint + 1] - times[hint]);
        return values[hint] + (values[hint + 1] - values[hint]) * u;
    }
};

void RatioAnimate(benchmark::State& state)
{
    VOLM::Globals::SetOverSamplingDelta(kQuantum);
    const oxa::RefPtr<VOLM::Animation> base = Layer(0.0f);
    const oxa::RefPtr<VOLM::Animation> upper = Layer(1.0f);
    std::vector<std::unique_ptr<volmtest::TestObject>> objects;
    for (int o = 0; o < kObjects; ++o) {
        auto object = std::make_unique<volmtest::TestObject>(2, 1);
        for (int e = 0; e < kElements; ++e)
            object->Add<VOLM::TENormal_Real>(ElementName(e), 0.0f);
        volmtest::TestObject* raw = object.get();
        raw->onFinished = [raw](uint16_t slot) { raw->Data().LoopLayer(raw, slot); };
        raw->Play(0, base.Get(), 0.01f * float(o));
        raw->Play(1, upper.Get(), 0.01f * float(o), 0.5f);
        objects.push_back(std::move(object));
    }

    std::vector<std::vector<PlainTrack>> plain(kObjects);
    std::vector<float> plainValues(size_t(kObjects) * kElements);
    std::vector<float> times(kObjects);
    for (int o = 0; o < kObjects; ++o) {
        for (auto* animation : {base.Get(), upper.Get()})
            for (auto it = animation->TrackBegin(); it != animation->TrackEnd(); ++it)
                plain[o].emplace_back(static_cast<const VOLM::TrackLinear_Real&>(**it));
        times[o] = 0.01f * float(o);
    }

    oxa::bench::CompareWithPeer(
        state, 0.25,
        [&] {
            for (auto& object : objects)
                object->Animate(kQuantum);
        },
        [&] {
            for (int o = 0; o < kObjects; ++o) {
                float& time = times[o];
                time += kQuantum;
                if (time > kDuration)
                    time -= kDuration;
                std::vector<PlainTrack>& tracks = plain[o];
                for (int e = 0; e < kElements; ++e) {
                    const float a = tracks[e].At(time);
                    const float b = tracks[kElements + e].At(time);
                    plainValues[size_t(o) * kElements + e] = a + (b - a) * 0.5f;
                }
            }
            benchmark::ClobberMemory();
        },
        uint64_t(kObjects) * kElements);
}
BENCHMARK(RatioAnimate)->Name("Ratio/AnimationData/Animate/PerElement");

// An object with a root motion alone, playing one or two layers.
std::unique_ptr<volmtest::TestObject> Walker(const std::vector<oxa::RefPtr<VOLM::Animation>>& layers)
{
    auto object = std::make_unique<volmtest::TestObject>(2, 1);
    object->Add<VOLM::TENormal_Displacement>(
        "bench root", VOLM::Displacement{oxa::Vector3(0, 0, 0), oxa::Quaternion::Identity});
    volmtest::TestObject* raw = object.get();
    raw->onFinished = [raw](uint16_t slot) { raw->Data().LoopLayer(raw, slot); };
    for (size_t i = 0; i < layers.size(); ++i)
        raw->Play(uint16_t(i), layers[i].Get(), 0.0f, i == 0 ? 1.0f : 0.5f);
    return object;
}

void RatioSubSampling(benchmark::State& state)
{
    VOLM::Globals::SetOverSamplingDelta(kQuantum);
    const float step = float(state.range(0)) * kQuantum;
    const oxa::RefPtr<VOLM::Animation> slow =
        volmtest::MakeAnimation(1000.0f, {volmtest::Walk("bench root", 1000.0f, 1000.0f)});
    const oxa::RefPtr<VOLM::Animation> fast =
        volmtest::MakeAnimation(1000.0f, {volmtest::Walk("bench root", 1000.0f, 2000.0f)});
    const auto blended = Walker({slow, fast});
    const auto single = Walker({slow});
    // Sub-steps grow with the frame, so the passes stay below twice the
    // samples: at worst about 40 evaluations against one.
    oxa::bench::CompareWithPeer(
        state, 1.0 / 40.0, [&] { blended->Animate(step); }, [&] { single->Animate(step); });
}
BENCHMARK(RatioSubSampling)
    ->Name("Ratio/RenderTrackDisplacement/SubSampling/Quanta")
    ->Arg(1)
    ->Arg(6)
    ->Arg(24)
    ->Arg(100);

} // namespace
