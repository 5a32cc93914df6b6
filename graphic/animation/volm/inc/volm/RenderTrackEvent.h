#pragma once

#include <volm/RenderTrack.h>
#include <volm/TEEvent.h>
#include <volm/TrackEvent.h>

#include <cstdint>

namespace VOLM {

// What an event render track binds per layer and sub-layer: the track and
// the index of the last event reported (kNoKeyHint for none).
struct RenderTrackEventValues {
    const TrackEvent* track = nullptr;
    uint16_t keyHint = Track::kNoKeyHint;

    void Bind(Track* bound)
    {
        track = dynamic_cast<const TrackEvent*>(bound);
        ResetHint();
    }
    void ResetHint() { keyHint = Track::kNoKeyHint; }
    bool HasTrack() const { return track != nullptr; }
};

// Stores in its element every event key the layers' clocks crossed since
// their previous times, with its age; every sub-layer's events fire,
// whatever its weight. Each crossing is reported once.
class RenderTrackEvent : public RenderTrackTempl<RenderTrackEventValues, TEEvent> {
public:
    explicit RenderTrackEvent(TEEvent* element) : RenderTrackTempl(element) {}

    bool Render(TransformInterface* ti, AnimationData* data, bool all, bool final, float step,
                bool allLayers) override;
    bool OnLayerEnded(TransformInterface* ti, AnimationData* data, bool final, float step) override;
    void OnLayerStarted(TransformInterface* ti, AnimationData* data) override;

private:
    // `visit(entry, clock)` for the bound entry and clock of every current
    // layer and sub-layer; with `playingOnly` only of the playing layers.
    template <class Visit>
    void ForEachClock(AnimationData* data, bool playingOnly, Visit visit);
    // Stores the events each clock crossed since its previous time.
    void Collect(AnimationData* data, bool playingOnly);
};

} // namespace VOLM
