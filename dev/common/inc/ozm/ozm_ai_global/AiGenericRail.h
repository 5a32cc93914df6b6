#pragma once

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A cursor rail that drives a video: while the rail is dragged the video
// shows the matching frame. With a threshold, letting go plays the video on
// to its end (past the threshold frame) or back to its start, and the rail
// follows to 1 or 0 when the video gets there.
class AiGenericRail : public Ai {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool UseThreshold() const { return m_useThreshold; }
    uint32_t Threshold() const { return m_threshold; }
    ResPtr& Rail() { return m_rail; }
    ResPtr& Video() { return m_video; }
    bool IsBusy() const { return m_busy; }

    void OnHotspotPressed(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRelease(tavik::Resource* rail, float position);
    void OnLastFrame(tavik::Resource* video);

private:
    ResPtr m_rail;
    ResPtr m_video;
    uint32_t m_railGrabState = 0;
    bool m_useThreshold = false;
    uint32_t m_threshold = 0;
    ResPtr m_panel;
    uint32_t m_firstFrame = 0;
    uint32_t m_lastFrame = 0;
    bool m_busy = false;
    float m_snapTarget = 0.0f;
    AiRailBindVideo m_railBinder;
};

} // namespace ai
