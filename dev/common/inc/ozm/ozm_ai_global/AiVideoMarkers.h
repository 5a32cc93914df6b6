#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace tavik {
class Resource;
struct VideoMarker;
} // namespace tavik

namespace ai {

// One configured marker: the frame it stands at, its name and whether it
// fires.
class VideoMarkerDesc {
public:
    VideoMarkerDesc(uint32_t frame, const oxa::BasicString& name, bool enable)
        : m_frame(frame), m_name(name), m_enable(enable)
    {
    }
    uint32_t Frame() const { return m_frame; }
    const char* Name() const { return m_name.c_str(); }
    bool Enable() const { return m_enable; }

private:
    uint32_t m_frame;
    oxa::BasicString m_name;
    bool m_enable;
};

// Named frame markers on one video, each starting its command block when the
// video passes it. The markers are made at the first activation, taken off
// the video at deactivation and put back at the next activation.
class AiVideoMarkers : public Ai {
public:
    static Ai* Create();

    AiVideoMarkers() = default;
    AiVideoMarkers(const AiVideoMarkers&) = delete;
    AiVideoMarkers& operator=(const AiVideoMarkers&) = delete;
    // Takes the markers off the video when still on it, then frees them.
    ~AiVideoMarkers() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnMarker(tavik::Resource* video, tavik::VideoMarker* marker);

private:
    void RemoveMarkers();

    ResPtr m_video;
    oxa::Vector<tavik::VideoMarker*> m_markers;
    oxa::Vector<oxa::BasicString> m_commands;
    oxa::Vector<VideoMarkerDesc> m_descriptions;
    uint32_t m_capacity = 0;
    bool m_active = false;
    bool m_loaded = false;
};

} // namespace ai
