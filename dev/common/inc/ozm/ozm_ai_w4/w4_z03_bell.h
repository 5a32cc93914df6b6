#pragma once

#include <ozm_ai_worldkit/OwnedVideoMarkers.h>

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
struct VideoMarker;
} // namespace tavik

namespace ai {

class w4_ring_bell;

// The zone-3 bell seen up close: its video plays at every ring of the
// world's bell, whose distant sound this node's activation silences.
class w4_z03_bell : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    void OnRing();

private:
    ResPtr m_bell_panel;
    ResPtr m_bell_video;
    ResPtr m_ringBellAi;
};

// The bell rope: pulled down its rail to the end it rings the bell once
// and springs back; let go early it only springs back.
class w4_z03_n021 : public Ai {
public:
    // The frames the rope's videos follow while it is pulled, then play
    // on their own once it rang.
    static constexpr uint32_t kFirstPullFrame = 1;
    static constexpr uint32_t kLastPullFrame = 61;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    void OnRopeClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRopeReleased(tavik::Resource* rail, float position);
    void OnRopeAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnRopeBack(tavik::Resource* video);

    bool IsGrabbed() const { return m_grabbed; }
    const AiRailBindVideo& GetBinding() const { return m_binding; }

private:
    ResPtr m_panel[2];
    ResPtr m_video[2];
    ResPtr m_rail;
    ResPtr m_ringBellAi;
    AiRailBindVideo m_binding;
    w4_ring_bell* m_ringBell = nullptr;
    bool m_grabbed = false;
};

// The shaman ringing the bell at his post: his loop and the bell's start
// where the world's ring count stands, and every ring of his counts.
class w4_z03_n020 : public Ai {
public:
    static constexpr uint32_t kRings = 5;
    static constexpr uint32_t kRingFrames[kRings] = {42, 250, 420, 570, 770};

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnShamanRings(tavik::Resource* video, tavik::VideoMarker* marker);

    uint32_t GetMarkerCount() const { return m_markers.GetCount(); }
    bool IsRinging() const { return m_ringBell != nullptr; }

private:
    ResPtr m_shaman_panel[2];
    ResPtr m_shaman_panel_state[2];
    ResPtr m_isShaman_n20;
    ResPtr m_bellPanel[2];
    ResPtr m_bellVideo[2];
    // By ring count 1 to 4: the shaman's, bell video 0's and bell video 1's
    // key frames.
    ResPtr m_clocheKeyFrames[4][3];
    ResPtr m_corde;
    ResPtr m_corde_static;
    ResPtr m_ringBellAi;
    OwnedVideoMarkers m_markers;
    w4_ring_bell* m_ringBell = nullptr;
};

} // namespace ai
