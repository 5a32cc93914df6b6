#include <volm/AnimationData.h>
#include <volm/RenderTrackEvent.h>
#include <volm/SimpleLayer.h>
#include <volm/SyncLayer.h>

namespace VOLM {

namespace {

// Stores on the element the events of one entry's track crossed from `from`
// to `to`, each aged by the time since it.
void CollectEntry(TEEvent& element, RenderTrackEventValues& entry, float from, float to)
{
    if (!entry.track)
        return;
    TrackEvent::EventList events;
    entry.track->GetEventsInRange(events, from, to, entry.keyHint);
    for (const auto& key : events)
        element.StoreEvent(to - key->Time, key.Get());
}

} // namespace

template <class Visit>
void RenderTrackEvent::ForEachClock(AnimationData* data, bool playingOnly, Visit visit)
{
    if (!TypedElement()->IsAnimEnable())
        return;
    for (uint16_t i = 0; i < data->GetUsedLayers(); ++i) {
        const Layer* layer = data->GetLayer(i);
        Row* row = RowOf(i);
        if (!layer || !row || (playingOnly && !layer->playing))
            continue;
        if (layer->GetType() == Layer::SIMPLE) {
            if (const AnimBlendingInfo* clock = static_cast<const SimpleLayer*>(layer)->GetClock())
                visit((*row)[0], *clock);
            continue;
        }
        const auto& sync = static_cast<const SyncLayer&>(*layer);
        const size_t count = std::min<size_t>(row->size(), sync.GetUsedSubLayers());
        for (size_t s = 0; s < count; ++s)
            if (const SyncBlendingInfo* record = sync.GetSubLayer(static_cast<uint32_t>(s)))
                visit((*row)[s], *record->animInfo);
    }
}

void RenderTrackEvent::Collect(AnimationData* data, bool playingOnly)
{
    TEEvent& element = *TypedElement();
    ForEachClock(data, playingOnly, [&](RenderTrackEventValues& entry, const BlendingInfo& clock) {
        CollectEntry(element, entry, clock.previousTime, clock.time);
    });
}

bool RenderTrackEvent::Render(TransformInterface*, AnimationData* data, bool, bool, float, bool)
{
    Collect(data, true);
    return true;
}

bool RenderTrackEvent::OnLayerEnded(TransformInterface*, AnimationData* data, bool, float)
{
    Collect(data, false);
    return true;
}

void RenderTrackEvent::OnLayerStarted(TransformInterface*, AnimationData* data)
{
    // Only the clocks just started or restarted (no time passed on them)
    // search their events afresh; they cross none yet. The other layers
    // already reported what their clocks crossed, and asking them again
    // would repeat those events.
    ForEachClock(data, false, [](RenderTrackEventValues& entry, const BlendingInfo& clock) {
        if (clock.previousTime == clock.time)
            entry.ResetHint();
    });
}

} // namespace VOLM
