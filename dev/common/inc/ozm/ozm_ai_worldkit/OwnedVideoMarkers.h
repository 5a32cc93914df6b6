#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace tavik {
struct VideoMarker;
}

namespace ai {

// The markers a node put on its videos. Clearing, and the owner's end, take
// each marker off its video (when the video is still there: it may have gone
// with its context) before freeing it, so no video keeps a freed marker.
// A copied owner starts without markers.
class OwnedVideoMarkers {
public:
    OwnedVideoMarkers() = default;
    OwnedVideoMarkers(const OwnedVideoMarkers&) {}
    OwnedVideoMarkers& operator=(const OwnedVideoMarkers&) { return *this; }
    ~OwnedVideoMarkers() { Clear(); }

    // Adds a marker to the video's frame; null when it cannot be allocated
    // (reported), in which case nothing is added.
    tavik::VideoMarker* Add(const ResPtr& video, uint32_t frame, const char* name, bool enabled,
                            void* tag = nullptr);
    void Clear();

    uint32_t GetCount() const { return static_cast<uint32_t>(m_Markers.size()); }
    tavik::VideoMarker* Get(uint32_t index) const { return index < m_Markers.size() ? m_Markers[index].marker : nullptr; }

private:
    struct Owned {
        ResPtr video;
        tavik::VideoMarker* marker;
    };
    oxa::Vector<Owned> m_Markers;
};

// Replaces the owner's markers (those of an earlier activation leave their
// video first) with `count` disabled markers on the video's `frames`, named
// the prefix followed by their index ("forward_0", ...). One that cannot be
// allocated is left out.
void AddNumberedMarkers(OwnedVideoMarkers& markers, const ResPtr& video, const char* prefix, const uint32_t* frames,
                        uint32_t count);
// Enables or disables every marker the owner holds.
void EnableMarkers(const OwnedVideoMarkers& markers, bool enabled);

} // namespace ai
