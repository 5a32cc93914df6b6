#pragma once

#include <ozm_ai_w4/w4_irrigation.h>

#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Zone 1's irrigation chariot: the player drags it along its rail between
// three stops, which are device 3's state: stop 0 sends the water down the
// left side, stop 2 down the right, stop 1 down both. The chosen side's
// intermediate gear turns, its water flows and its machine sounds play; a
// side that stops runs its loops to the end of their cycle and then its
// stopping animations, and until the water has stopped the rail moves only
// away from that side.
class w4_z01_n070 : public w4_irrigation_chariot {
public:
    // The three videos of each gear and water flow.
    static constexpr uint32_t kLoop = 0, kStopping = 1, kStarting = 2, kAnimations = 3;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override { w4_irrigation::OnDesactivate(); }
    void OnLoadInitStruct(InitStruct& init) override;

    // The released chariot has come to rest at a stop.
    void SetChariotState(uint8_t state) override;

    void SetPosition(uint32_t position, bool fromSnap);

    void OnClickChariot(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailMoved(tavik::Resource* rail, float value);
    void OnRailReleased(tavik::Resource* rail, float value);
    void OnChariotFrameChanged(tavik::Resource* video, uint32_t frame);
    void StartLeftGear(tavik::Resource* video = nullptr);
    void StartRightGear(tavik::Resource* video = nullptr);
    void StartLeftFlow(tavik::Resource* video = nullptr);
    void StartRightFlow(tavik::Resource* video = nullptr);
    void OnLeftGearLoopEnded(tavik::Resource* video);
    void OnRightGearLoopEnded(tavik::Resource* video);
    void OnLeftFlowLoopEnded(tavik::Resource* video);
    void OnRightFlowLoopEnded(tavik::Resource* video);
    void OnFlowStopped(tavik::Resource* video);

    uint32_t GetPosition() const { return m_position; }

private:
    // One side's gear or water flow: its panel, its three videos and the
    // handler that ends its running loop.
    struct Part {
        ResPtr* panel;
        ResPtr* videos;
        void (w4_z01_n070::*loopEnded)(tavik::Resource*);
    };
    struct Side {
        Part gear;
        Part flow;
        uint32_t oneWay; // the rail's direction while this side stops
        ResPtr* mechSound;
        ResPtr* waterSound;
    };
    Side Right();
    Side Left();

    void ShowInitialState();
    void StopSide(const Side& side);
    void StartStarting(const Side& side);
    void StartGear(const Side& side);
    void StartFlow(const Side& side);
    void EndLoop(const Part& part, uint32_t fps);
    void SetTransmissionYaw(float yaw);

    ResPtr m_Chariot_panel;
    ResPtr m_engInterDroit_panel;
    ResPtr m_engInterGauche_panel;
    ResPtr m_fluxDroit_panel;
    ResPtr m_fluxGauche_panel;
    ResPtr m_roueAube_panel;
    ResPtr m_transmission_panel;
    ResPtr m_Chariot_panel_video;
    ResPtr m_engInterDroit_panel_video[kAnimations];
    ResPtr m_engInterGauche_panel_video[kAnimations];
    ResPtr m_fluxDroit_panel_video[kAnimations];
    ResPtr m_fluxGauche_panel_video[kAnimations];
    ResPtr m_roueAube_panel_video;
    ResPtr m_transmission_panel_video_loop;
    ResPtr m_h_Chariot;
    ResPtr m_r_Chariot;
    ResPtr m_layer_default;
    oxa::BasicString m_layer_r1off_r2on_r3on;
    oxa::BasicString m_layer_r1on_r2on_r3off;
    oxa::BasicString m_layer_r1on_r2on_r3on;
    uint32_t m_railGrabState = 6;
    uint32_t m_railContextualState = 4;
    ResPtr m_rightWater_sound;
    ResPtr m_leftWater_sound;
    ResPtr m_leftMech_sound;
    ResPtr m_rightMech_sound;
    uint32_t m_position = 0;
    uint32_t m_prevPosition = 0;
};

} // namespace ai
