/*
 * Keeps each added marker together with the handle of its video, so that Clear can take it off the
 * right list before freeing it. Two helpers fill an owner with a numbered set and switch its
 * markers together.
 */
#include <ozm_ai_worldkit/OwnedVideoMarkers.h>

#include <ozm_aisdk/VideoMarker.h>
#include <ozm_aisdk/Warning.h>

#include <base/AllocationOperators.h>
#include <base/Exception.h>

#include <cstdio>

namespace ai {

tavik::VideoMarker* OwnedVideoMarkers::Add(const ResPtr& video, uint32_t frame, const char* name, bool enabled,
                                           void* tag)
{
    tavik::VideoMarker* const marker = VideoAddMarker(video, frame, name, enabled, tag);
    if (!marker) {
        ResPtr named(video);
        AI_WARNING("No memory for the marker \"%s\" of the video \"%s\".", name ? name : "", named.GetName());
        return nullptr;
    }
    // Only markers that were really made are recorded, so a failed addition leaves no gap in the
    // indices.
    m_Markers.push_back(Owned{video, marker});
    return marker;
}

void OwnedVideoMarkers::Clear()
{
    for (Owned& owned : m_Markers) {
        // A video that went with its context took its marker list along.
        try {
            if (owned.video.Exist())
                VideoRemoveMarker(owned.video, owned.marker);
        } catch (const oxa::Exception& error) {
            // The failure is reported and the loop goes on, so the remaining markers are still
            // released.
            AI_WARNING("A marker could not be taken off the video \"%s\": %s", owned.video.GetName(),
                       error.GetReason());
        }
        // The destructor is called by hand because GeneralDelete takes care of the memory alone;
        // it has to run first.
        owned.marker->~VideoMarker();
        oxa::ClassAllocation::GeneralDelete(owned.marker);
    }
    m_Markers.clear();
}

void AddNumberedMarkers(OwnedVideoMarkers& markers, const ResPtr& video, const char* prefix, const uint32_t* frames,
                        uint32_t count)
{
    markers.Clear();
    for (uint32_t i = 0; i < count; ++i) {
        char name[32];
        // Names longer than 31 characters are cut to fit the buffer.
        std::snprintf(name, sizeof name, "%s%u", prefix, static_cast<unsigned>(i));
        markers.Add(video, frames[i], name, false);
    }
}

void EnableMarkers(const OwnedVideoMarkers& markers, bool enabled)
{
    for (uint32_t i = 0; i < markers.GetCount(); ++i)
        VideoEnableMarker(markers.Get(i), enabled);
}

} // namespace ai
