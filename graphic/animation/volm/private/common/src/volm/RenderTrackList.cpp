/*
 * Holds the render tracks of an interface's transform elements and passes layer changes and
 * rendering on to them. Build fills the list from the interface, the Bind methods then attach an
 * animation's tracks to a layer through Merge, and Render and the layer events run the active
 * render tracks over the animation data. Merge walks the list and an animation's tracks side by
 * side, so both must be in ascending order of their 16-bit identifiers.
 */
#include <volm/Animation.h>
#include <volm/RenderTrackList.h>
#include <volm/SyncLayer.h>
#include <volm/Track.h>
#include <volm/TransformElement.h>
#include <volm/TransformInterface.h>

namespace VOLM {

namespace {

// Identifiers are compared as the interface keys its elements.
uint16_t Key(uint32_t id) { return static_cast<uint16_t>(id); }

} // namespace

void RenderTrackList::Build(const TransformInterface* ti)
{
    m_List.clear();
    for (auto it = ti->TEBegin(); it != ti->TEEnd(); ++it) {
        // An element may create no render track; it then has no place in the list, and tracks with
        // its identifier bind to nothing.
        std::unique_ptr<RenderTrack> renderTrack(it->second->CreateRenderTrack());
        if (renderTrack)
            m_List.push_back(std::move(renderTrack));
    }
}

void RenderTrackList::OnLayerAnimationChanged(uint16_t layer)
{
    for (auto& renderTrack : m_List)
        if (renderTrack->IsActive())
            renderTrack->ClearLayer(layer);
    m_Dirty = true;
}

void RenderTrackList::ResetLayerHints(uint16_t layer)
{
    for (auto& renderTrack : m_List)
        if (renderTrack->IsActive())
            renderTrack->ResetLayerHints(layer);
}

void RenderTrackList::Compact(uint16_t layers)
{
    // Layer changes and bindings raise this flag; it is lowered here.
    m_Dirty = false;
    for (auto& renderTrack : m_List)
        if (renderTrack->IsActive())
            renderTrack->Compact(layers);
}

// Hands each render track exactly once either to matched, with its track, or to passed. For render
// tracks 2, 5, 9 and tracks 5, 7 it passes 2, matches 5, ignores track 7, and the closing loop
// passes 9. A second track with the same identifier is ignored, because the position has already
// moved on.
template <class Matched, class Passed>
void RenderTrackList::Merge(const Animation& animation, Matched matched, Passed passed)
{
    auto position = m_List.begin();
    for (auto it = animation.TrackBegin(); it != animation.TrackEnd(); ++it) {
        Track* track = *it;
        const uint16_t id = Key(track->GetId());
        while (position != m_List.end() && Key((*position)->GetElement()->GetId()) < id)
            passed(**position++);
        if (position != m_List.end() && Key((*position)->GetElement()->GetId()) == id)
            matched(**position++, track);
    }
    for (; position != m_List.end(); ++position)
        passed(**position);
}

void RenderTrackList::BindAnimation(const TransformInterface*, uint16_t layer, const Animation* animation)
{
    for (auto& renderTrack : m_List)
        if (renderTrack->IsActive())
            renderTrack->EnsureLayer(layer);
    Merge(
        *animation, [layer](RenderTrack& renderTrack, Track* track) { renderTrack.SetLayerTrack(layer, 0, track); },
        [](RenderTrack&) {});
    m_Dirty = true;
}

void RenderTrackList::BindSyncLayer(const TransformInterface*, uint16_t layer, const SyncLayer& sync)
{
    for (uint16_t s = 0; s < sync.GetUsedSubLayers(); ++s) {
        const SyncBlendingInfo* record = sync.GetSubLayer(s);
        if (record && record->animInfo->animation)
            Merge(
                *record->animInfo->animation,
                [layer, s](RenderTrack& renderTrack, Track* track) { renderTrack.SetLayerTrack(layer, s, track); },
                [](RenderTrack&) {});
    }
    // Clears the entries the first loop did not bind: those of render tracks the sub-layer's
    // animation lacks, and those of every render track where the sub-layer is empty. It runs to
    // the maximum, not the used count, so that leftovers in higher sub-layers go too.
    for (uint16_t s = 0; s < sync.GetMaxSubLayers(); ++s) {
        const SyncBlendingInfo* record = sync.GetSubLayer(s);
        auto unbind = [layer, s](RenderTrack& renderTrack) { renderTrack.SetLayerTrack(layer, s, nullptr); };
        if (record && record->animInfo->animation)
            Merge(*record->animInfo->animation, [](RenderTrack&, Track*) {}, unbind);
        else
            for (auto& renderTrack : m_List)
                unbind(*renderTrack);
    }
    m_Dirty = true;
}

void RenderTrackList::Render(TransformInterface* ti, AnimationData* data, float step)
{
    RenderTrack* last = nullptr;
    // A render track that returns false gets a closing call: the last such one is rendered again,
    // with the fourth argument true, once all the others have run.
    for (auto& renderTrack : m_List)
        if (renderTrack->IsActive() && !renderTrack->Render(ti, data, false, false, step, false))
            last = renderTrack.get();
    if (last)
        last->Render(ti, data, false, true, step, false);
}

void RenderTrackList::OnLayerEnded(TransformInterface* ti, AnimationData* data, float step)
{
    RenderTrack* last = nullptr;
    for (auto& renderTrack : m_List)
        if (renderTrack->IsActive() && !renderTrack->OnLayerEnded(ti, data, false, step))
            last = renderTrack.get();
    if (last)
        last->OnLayerEnded(ti, data, true, step);
}

void RenderTrackList::OnLayerStarted(TransformInterface* ti, AnimationData* data)
{
    for (auto& renderTrack : m_List)
        if (renderTrack->IsActive())
            renderTrack->OnLayerStarted(ti, data);
}

} // namespace VOLM
