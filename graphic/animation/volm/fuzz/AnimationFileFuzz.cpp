// Reads an animation file made of arbitrary bytes through the file archive:
// the first byte picks the byte order and one of the file versions at which
// the animation body changes form, the rest is the body. A corrupt or
// truncated file must end in the library's exceptions, never in a read out of
// bounds, an allocation sized by a corrupt count or a loop without end. What
// is read is then played: every track is evaluated, reduced and made a delta
// track, as a tool preparing the animation would.

#include "ArchiveInput.h"

#include <volm/Animation.h>
#include <volm/Globals.h>
#include <volm/TrackBezier.h>
#include <volm/TrackDisplacement.h>
#include <volm/TrackEvent.h>
#include <volm/TrackTCB.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr uint32_t kVersions[] = {8, 9, 11, 12, 14, 15, 16, 18};

template <class T>
void Play(const VOLM::Track& track, float duration)
{
    if (const auto* normal = dynamic_cast<const VOLM::TrackNormal<T>*>(&track)) {
        T value{};
        uint16_t hint = VOLM::Track::kNoKeyHint;
        for (float time : {-1.0f, 0.0f, 0.01f, duration * 0.5f, duration, duration + 1.0f, 0.25f})
            normal->ComputeValue(value, time, hint);
    }
}

void Exercise(VOLM::Animation& animation)
{
    const float duration = animation.GetDuration();
    for (auto it = animation.TrackBegin(); it != animation.TrackEnd(); ++it) {
        VOLM::Track& track = **it;
        Play<uint16_t>(track, duration);
        Play<float>(track, duration);
        Play<oxa::Vector3>(track, duration);
        Play<oxa::Quaternion>(track, duration);
        if (auto* displacement = dynamic_cast<VOLM::TrackDisplacement*>(&track)) {
            VOLM::Displacement value{};
            uint16_t a = VOLM::Track::kNoKeyHint, b = VOLM::Track::kNoKeyHint;
            displacement->ComputeValue(value, 0.5f, a, b);
        }
        if (auto* events = dynamic_cast<VOLM::TrackEvent*>(&track)) {
            VOLM::TrackEvent::EventList out;
            uint16_t hint = VOLM::Track::kNoKeyHint;
            events->GetEventsInRange(out, -1.0f, duration + 1.0f, hint);
            events->GetEventsInRange(out, duration + 1.0f, -1.0f, hint);
        }
        if (auto* tcb = dynamic_cast<VOLM::TrackTCB_Quat*>(&track))
            tcb->ComputeDerivatives();
        if (auto* bezier = dynamic_cast<VOLM::TrackBezier_QuatCompressed3U16*>(&track))
            bezier->ComputeDerivatives();
        if (auto* linear = dynamic_cast<VOLM::TrackNormal<oxa::Quaternion>*>(&track))
            linear->DeltaTrack(oxa::Quaternion(0.0f, 0.6f, 0.0f, 0.8f));
        if (auto* reals = dynamic_cast<VOLM::TrackNormal<float>*>(&track))
            reals->DeltaTrack(0.5f);
    }
    animation.Optimize();
    Play<float>(**animation.TrackBegin(), duration);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    volmfuzz::LoadResource(data, size, kVersions, "VOLM::Animation", [](void* object) {
        std::unique_ptr<VOLM::Animation> animation(static_cast<VOLM::Animation*>(object));
        if (animation && animation->GetNumberOfTracks() > 0)
            Exercise(*animation);
    });
    return 0;
}
