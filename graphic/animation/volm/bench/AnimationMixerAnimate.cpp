// The mixer's own cost: 100 objects of 60 real elements, each with two mixer
// layers cross-fading between two clips, against the same objects' animation
// data playing the same four slots with the coefficients set by hand. The
// difference is the mixer's bookkeeping of fades, ratios and coefficients.

#include "RealLayers.h"

#include "../tests/TestObject.h"

#include <volm/AnimationMixer.h>
#include <volm/Clip.h>
#include <volm/Globals.h>
#include <volm/Layer.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMixerObjects = 100;
constexpr int kMixerElements = 60;
constexpr int kMixerKeys = 100;
constexpr float kMixerDuration = 10.0f;
constexpr float kMixerQuantum = 1.0f / 128.0f;
// The cross-fades are measured half-way: long enough that they never end
// while measured.
constexpr float kTransition = 2000.0f;

std::string MixerElementName(int i) { return "bench mixer element " + std::to_string(i); }

oxa::RefPtr<VOLM::Animation> MixerLayer(float phase)
{
    return volmbench::RealLayer(MixerElementName, kMixerElements, kMixerKeys, kMixerDuration, phase);
}

std::unique_ptr<volmtest::TestObject> MixerObject()
{
    auto object = std::make_unique<volmtest::TestObject>(4, 1);
    for (int e = 0; e < kMixerElements; ++e)
        object->Add<VOLM::TENormal_Real>(MixerElementName(e), 0.0f);
    return object;
}

void RatioMixerAnimate(benchmark::State& state)
{
    VOLM::Globals::SetOverSamplingDelta(kMixerQuantum);
    std::vector<oxa::RefPtr<VOLM::Animation>> animations;
    for (int i = 0; i < 4; ++i)
        animations.push_back(MixerLayer(float(i)));
    std::vector<oxa::RefPtr<VOLM::Clip>> clips;
    for (int i = 0; i < 4; ++i)
        clips.emplace_back(VOLM::Clip::Create(uint16_t(i / 2), animations[i].Get(), true));

    std::vector<std::unique_ptr<volmtest::TestObject>> mixed;
    std::vector<std::unique_ptr<VOLM::AnimationMixer>> mixers;
    std::vector<std::unique_ptr<volmtest::TestObject>> plain;
    for (int o = 0; o < kMixerObjects; ++o) {
        auto object = MixerObject();
        auto mixer = std::make_unique<VOLM::AnimationMixer>(2, 1);
        volmtest::TestObject* raw = object.get();
        VOLM::AnimationMixer* m = mixer.get();
        raw->onFinished = [raw, m](uint16_t slot) { m->CurrentAnimationIsFinished(raw, slot); };
        m->Init(raw);
        for (int i = 0; i < 4; ++i) {
            m->Apply(raw, *clips[i], i % 2 ? kTransition : 0.0f, 0.0f, nullptr, 0.01f * float(o));
            if (i % 2 == 0)
                m->Animate(raw, kMixerQuantum);
        }
        m->Animate(raw, kTransition / 2.0f);
        mixed.push_back(std::move(object));
        mixers.push_back(std::move(mixer));

        auto peer = MixerObject();
        volmtest::TestObject* p = peer.get();
        p->onFinished = [p](uint16_t slot) { p->Data().LoopLayer(p, slot); };
        // The mixer's slots as they stand, each with its clip's animation.
        for (uint16_t slot = 0; slot < 4; ++slot) {
            const VOLM::Layer* layer = m->GetData().GetLayer(slot);
            // Each layer's first clip went to its slot 0.
            p->Play(slot, animations[slot].Get(), m->GetData().GetTime(slot), layer ? layer->coef : 0.0f);
        }
        plain.push_back(std::move(peer));
    }

    oxa::bench::CompareWithPeer(
        state, 0.9,
        [&] {
            for (int o = 0; o < kMixerObjects; ++o)
                mixers[o]->Animate(mixed[o].get(), kMixerQuantum);
        },
        [&] {
            for (auto& object : plain)
                object->Animate(kMixerQuantum);
        },
        uint64_t(kMixerObjects));
}
BENCHMARK(RatioMixerAnimate)->Name("Ratio/AnimationMixer/Animate/PerObject");

} // namespace
