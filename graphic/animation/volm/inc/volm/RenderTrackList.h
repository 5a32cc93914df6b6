#pragma once

#include <volm/RenderTrack.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>

namespace VOLM {

class Animation;
class AnimationData;
class SyncLayer;
class TransformInterface;

// One render track per element of an interface that makes one, in
// ascending element identifier, owned; with the time the animation data
// has not yet played.
class RenderTrackList {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    using List = oxa::Vector<std::unique_ptr<RenderTrack>>;

    RenderTrackList() = default;
    RenderTrackList(const RenderTrackList&) = delete;
    RenderTrackList& operator=(const RenderTrackList&) = delete;

    // Replaces the list with the render tracks of the interface's elements;
    // an element that makes none is left out.
    void Build(const TransformInterface* ti);

    void OnLayerAnimationChanged(uint16_t layer);
    void ResetLayerHints(uint16_t layer);
    void Compact(uint16_t layers);
    // Binds the animation's tracks to the render tracks of their elements,
    // in one walk over both sorted sequences.
    void BindAnimation(const TransformInterface* ti, uint16_t layer, const Animation* animation);
    // Binds every sub-layer of the sync layer, and unbinds every render
    // track its animation does not animate.
    void BindSyncLayer(const TransformInterface* ti, uint16_t layer, const SyncLayer& sync);

    // Every active render track in order; the last one that asks for it
    // runs again as the final one.
    void Render(TransformInterface* ti, AnimationData* data, float step);
    void OnLayerEnded(TransformInterface* ti, AnimationData* data, float step);
    void OnLayerStarted(TransformInterface* ti, AnimationData* data);

    bool IsDirty() const { return m_Dirty; }
    float& Remainder() { return m_Remainder; }
    const List& GetRenderTracks() const { return m_List; }

private:
    // Walks the animation's tracks against the list: `matched(renderTrack,
    // track)` for each pair, `passed(renderTrack)` for each render track
    // stepped over or left after the last match.
    template <class Matched, class Passed>
    void Merge(const Animation& animation, Matched matched, Passed passed);

    List m_List;
    bool m_Dirty = false;
    float m_Remainder = 0.0f;
};

} // namespace VOLM
