#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A thing on a panel opened by dragging a rail to its end: the video
// follows the rail up to the half-opened key frame, then the rest of the
// opening plays and the hotspot into the sub-node is enabled. An optional
// second rail closes it the same way, from the open key frame to the
// half-closed one. The two classes built on it differ in how they start.
class RailOpenToSubnodeBase : public Ai {
public:
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // World logic may open or close it, or switch the way in, itself.
    virtual void EnableRail(bool open);
    virtual void EnableSubHotspot(bool enable);

    bool IsOpened() const { return m_opened; }

protected:
    RailOpenToSubnodeBase() = default;

    // Whether the object starts open besides the player coming back.
    virtual bool StartsOpen() { return false; }
    // The first frame's set-up of the rails; it ends the per-frame handler
    // with StopFirstFrame.
    virtual void OnFirstFrame() = 0;
    void StopFirstFrame();
    // Each rail's hotspot on or off after the opened flag.
    void EnableRailHotspots();
    void ResetControlPoints();

    ResPtr m_panel;
    ResPtr m_video;
    ResPtr m_videoKeyframeOpen;
    ResPtr m_videoKeyframeHalfOpened;
    ResPtr m_videoKeyframeHalfClosed;
    ResPtr m_subnodeHotspot;
    ResPtr m_railHotspot[2];
    ResPtr m_rail[2];
    oxa::BasicString m_subnodeName;
    float m_returnSpeed = 0.5f;
    bool m_isHorizontalGrab = true;

private:
    void OnRailClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailGrab(tavik::Resource* rail);
    void OnRailMove(tavik::Resource* rail, float position);
    void OnRailStop(tavik::Resource* rail, float position);
    void OnRailVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnVideoLastFrame(tavik::Resource* video);
    void OnDoFrame(uint32_t timeStep, uint32_t frame);
    void ConnectRail(int index);

    uint32_t m_openFrame = 0;
    uint32_t m_halfOpenedFrame = 0;
    uint32_t m_halfClosedFrame = 0;
    bool m_opened = false;
    bool m_reachedEnd = false;
    ResPtr m_canOpen;
    bool m_canOpenValue = false;
    bool m_hasClosingRail = false;
    bool m_hasOpenKeyframe = false;
    bool m_hasHalfClosedKeyframe = false;
};

} // namespace ai
