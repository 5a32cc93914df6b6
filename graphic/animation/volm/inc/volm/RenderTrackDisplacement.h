#pragma once

#include <volm/RenderTrack.h>
#include <volm/TrackDisplacement.h>
#include <volm/TransformElement.h>

#include <cstdint>

namespace VOLM {

class Layer;

// What a displacement render track binds per layer and sub-layer: the
// track, the key hints of its two parts, and the displacement it gave at the
// previous evaluation (kept when a track is bound again), from which the
// motion is measured. A new entry has no previous displacement: its first
// evaluation moves nothing.
struct RenderTrackDisplacementValues {
    const TrackDisplacement* track = nullptr;
    uint16_t positionHint = 0;
    uint16_t rotationHint = 0;
    Displacement previous{oxa::Vector3(0.0f, 0.0f, 0.0f), oxa::Quaternion::Identity};
    bool hasPrevious = false;

    void Bind(Track* bound)
    {
        track = dynamic_cast<const TrackDisplacement*>(bound);
        ResetHint();
    }
    void ResetHint() { positionHint = rotationHint = 0; }
    bool HasTrack() const { return track != nullptr; }
};

// Blends the root motion of the layers and integrates it over the frame. It
// runs last, after every other render track; when two or more layers blend,
// it replays the frame in sub-steps so that the blended motion follows the
// blended path instead of cutting across it.
class RenderTrackDisplacement : public RenderTrackTempl<RenderTrackDisplacementValues, TENormal_Displacement> {
public:
    explicit RenderTrackDisplacement(TENormal_Displacement* element) : RenderTrackTempl(element) {}

    bool Render(TransformInterface* ti, AnimationData* data, bool all, bool final, float step,
                bool allLayers) override;
    bool OnLayerEnded(TransformInterface* ti, AnimationData* data, bool final, float step) override;
    void OnLayerStarted(TransformInterface* ti, AnimationData* data) override;

    // The number of passes of the last Render (for the benchmarks and tests).
    uint32_t GetLastPassCount() const { return m_LastPasses; }

private:
    bool NeedsSubSampling(AnimationData* data);
    // A layer's displacement D and its motion E since the previous
    // evaluation (none with `all`).
    void LayerValue(const Layer& layer, Row& row, bool all, Displacement& d, Displacement& e) const;
    Layer* Candidate(AnimationData* data, uint16_t index);

    uint32_t m_LastPasses = 0;
};

} // namespace VOLM
