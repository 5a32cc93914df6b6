#pragma once

#include <ozm_ai_worldkit/OwnedVideoMarkers.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
struct VideoMarker;
}

namespace ai {

// Node 070 of zone 2: the rock over the way to node 071, which can be
// dragged aside along its rail once the crab beside it has gone (its state
// says so on arrival, or the crab video passes the node's own marker).
// Pulled to the rail's end it comes out for good.
class w2_z02_n070 : public Ai {
public:
    // The crab's state once it has left the rock, and the frame of the crab
    // video at which it leaves.
    static constexpr uint32_t kCrabGone = 3;
    static constexpr uint32_t kCrabLeavesFrame = 50;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsRockPulled() const { return m_rockPulled; }
    // The marker the node put on the crab video, or null.
    tavik::VideoMarker* GetCrabMarker() const { return m_crabMarker.Get(0); }

private:
    void OnRockHotspotClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnRockRailChanged(tavik::Resource* rail, float position);
    void OnRockRailReleased(tavik::Resource* rail, float position);
    void OnRockVideoLastFrame(tavik::Resource* video);
    void OnRockRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnCrabMarker(tavik::Resource* video, tavik::VideoMarker* marker);
    void FreeRock();
    void WriteState();

    ResPtr m_rock_panel;
    ResPtr m_rock_panel_state[2];
    ResPtr m_rock_panel_state_kf;
    uint32_t m_rockKeyFrame = 0;
    ResPtr m_crab_panel;
    ResPtr m_crab_panel_state;
    ResPtr m_rock_rail;
    ResPtr m_rock_hotspot;
    ResPtr m_h_to_w2_z02_n071;
    ResPtr m_rock_pulledVariable;
    bool m_rockPulled = false;
    ResPtr m_crab_stateVariable;
    uint32_t m_crabState = 0;
    OwnedVideoMarkers m_crabMarker;
};

} // namespace ai
