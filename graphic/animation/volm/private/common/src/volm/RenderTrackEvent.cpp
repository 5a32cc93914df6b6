#include <volm/AnimationData.h>
#include <volm/RenderTrackEvent.h>
#include <volm/SimpleLayer.h>
#include <volm/SyncLayer.h>

namespace VOLM {

namespace {

// Stores on the element the events of one entry's track crossed from `from`
// to `to`, each aged by the time since it.
void CollectEntry(TEEvent& element, RenderTrackEventValues& entry, float from, float to, bool resetHint)
{
    if (resetHint)
        entry.ResetHint();
    if (!entry.track)
        return;
    TrackEvent::EventList events;
    entry.track->GetEventsInRange(events, from, to, entry.keyHint);
    for (const auto& key : events)
        element.StoreEvent(to - key->Time, key.Get());
}

} // namespace

void RenderTrackEvent::Collect(AnimationData* data, bool playingOnly, bool resetHints)
{
    TEEvent& element = *TypedElement();
    if (!element.IsAnimEnable())
        return;
    for (uint16_t i = 0; i < data->GetUsedLayers(); ++i) {
        const Layer* layer = data->GetLayer(i);
        Row* row = RowOf(i);
        if (!layer || !row || (playingOnly && !layer->playing))
            continue;
        if (layer->GetType() == Layer::SIMPLE) {
            const AnimBlendingInfo* clock = static_cast<const SimpleLayer*>(layer)->GetClock();
            if (clock)
                CollectEntry(element, (*row)[0], clock->previousTime, clock->time, resetHints);
            continue;
        }
        const auto& sync = static_cast<const SyncLayer&>(*layer);
        const size_t count = std::min<size_t>(row->size(), sync.GetUsedSubLayers());
        for (size_t s = 0; s < count; ++s) {
            if (const SyncBlendingInfo* record = sync.GetSubLayer(static_cast<uint32_t>(s)))
                CollectEntry(element, (*row)[s], record->animInfo->previousTime, record->animInfo->time, resetHints);
        }
    }
}

bool RenderTrackEvent::Render(TransformInterface*, AnimationData* data, bool, bool, float, bool)
{
    Collect(data, true, false);
    return true;
}

bool RenderTrackEvent::OnLayerEnded(TransformInterface*, AnimationData* data, bool, float)
{
    Collect(data, false, false);
    return true;
}

void RenderTrackEvent::OnLayerStarted(TransformInterface*, AnimationData* data) { Collect(data, false, true); }

} // namespace VOLM
