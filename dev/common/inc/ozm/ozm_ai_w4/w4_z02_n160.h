#pragma once

#include <ozm_ai_w4/w4_irrigation.h>

#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <array>
#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Node 160 of zone 2: device 1, three sluice gates (right, left, middle)
// worked by any of four hand wheels. The gates follow a turned wheel, and
// past half a turn the move completes on its own, every wheel's hotspot off
// until the middle gate's video ends; a wheel let go before half-way sends
// the gates back. Open gates (state 0) let the water of stream 1 or 4 run on
// into stream 9; closing them while it runs first lets it drain, with the
// hand away.
class w4_z02_n160 : public w4_irrigation_roue {
public:
    static constexpr uint32_t kWheels = 4;
    // A gate video [0] opens it, [1] closes it.
    static constexpr uint32_t kOpening = 0, kClosing = 1, kMoves = 2;
    static constexpr uint32_t kOpen = 0, kClosed = 1;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override { w4_irrigation::OnDesactivate(); }
    void OnLoadInitStruct(InitStruct& init) override;

    void ShowGateState(uint32_t state);
    void CheckWheelPosition(tavik::Resource* rail, float p);

    void OnQuadClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnWheelRailMove(tavik::Resource* rail, float p);
    void OnWheelRailRelease(tavik::Resource* rail, float p);
    void OnGatesBack(tavik::Resource* video);
    void OnGatesMoved(tavik::Resource* video);
    void OnWaterLoopEnd(tavik::Resource* video);

    uint32_t GetGateState() const { return m_gateState; }

private:
    struct Gate {
        ResPtr* panel;
        ResPtr* videos;
    };
    // Right, left, middle.
    std::array<Gate, 3> Gates();
    bool Water() const { return GetRuisseau4State() || GetRuisseau1State(); }
    void ShowGatesAt(uint32_t move);
    void PlayGates(uint32_t move, uint32_t from);
    void EnableWheels(bool enable);
    void SetRails(uint32_t state);

    uint32_t m_gateState = kOpen;
    ResPtr m_eauDroite_panel;
    ResPtr m_irrig1_droite_panel;
    ResPtr m_irrig1_gauche_panel;
    ResPtr m_irrig1_milieu_panel;
    ResPtr m_eauDroite_panel_video_loop;
    ResPtr m_eauDroite_panel_video[2];
    ResPtr m_irrig1_droite_panel_video[kMoves];
    ResPtr m_irrig1_gauche_panel_video[kMoves];
    ResPtr m_irrig1_milieu_panel_video[kMoves];
    ResPtr m_irrig1_droite_panel_video_kf_maxrail[kMoves];
    ResPtr m_irrig1_gauche_panel_video_kf_maxrail[kMoves];
    ResPtr m_irrig1_milieu_panel_video_kf_maxrail[kMoves];
    uint32_t m_droiteKfFrame[kMoves] = {};
    uint32_t m_gaucheKfFrame[kMoves] = {};
    uint32_t m_milieuKfFrame[kMoves] = {};
    ResPtr m_h_quad[kWheels];
    ResPtr m_r_wheel[kWheels];
    uint32_t m_railContextualState = 4;
    uint32_t m_railGrabState = 5;
    ResPtr m_layer_default;
    oxa::BasicString m_layer_r7off_r8off_r9off;
    oxa::BasicString m_layer_r7on_r8on_r9on;
    oxa::BasicString m_layer_r7on_r8on_r9off;
    ResPtr m_water_fx;
    ResPtr m_water_r9_sound;
    uint32_t m_closingVideoIndex = kClosing;
    uint32_t m_eauVideoIndex = 0;
};

} // namespace ai
