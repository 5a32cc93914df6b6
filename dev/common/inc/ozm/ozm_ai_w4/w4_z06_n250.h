#pragma once

#include <ozm_ai_w4/BathysphereState.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The bathysphere's control levers: the bathysphere lever sends it between
// its two positions, the door lever shuts and opens its door. A lever let go
// past its threshold glides to its other end, where it plays the view and
// gear videos, moves the chamber's water and records the new state; while
// the view video plays both levers are held at their ends.
class w4_z06_n250 : public Ai {
public:
    static constexpr uint32_t kViews = 8;
    static constexpr uint32_t kWaysOut = 3;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnBathyLeverClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnDoorLeverClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnBathyLeverMove(tavik::Resource* rail, float position);
    void OnDoorLeverMove(tavik::Resource* rail, float position);
    void OnBathyLeverRelease(tavik::Resource* rail, float position);
    void OnDoorLeverRelease(tavik::Resource* rail, float position);
    void OnBathyLeverArrived(tavik::Resource* rail);
    void OnDoorLeverArrived(tavik::Resource* rail);
    void OnBathyVideoEnd(tavik::Resource* video);

    const BathysphereState& GetBathysphere() const { return m_bathysphere; }
    bool IsDoorPanelPending() const { return m_doorPanelPending; }

private:
    // The end a lever rests at: 0 (rail 0.0) or 1 (rail 1.0).
    uint8_t BathyLeverEnd() const;
    uint8_t DoorLeverEnd() const;
    // A lever let go at `position` while it rests at `end` glides on past
    // the threshold, its hotspot off when `hot`; otherwise it glides back.
    static void Release(ResPtr& rail, ResPtr& hotspot, bool hot, uint8_t& end, float position);
    // Both arrival handlers off and both levers held at the ends they rest
    // at, until the view video ends.
    void HoldLevers();
    void Show(ResPtr& panel, ResPtr& video);
    void ShowTransition(uint32_t view, uint32_t gear4, int gear3);
    void LowerWater();
    void RaiseWater();
    void SetWaterLevel(uint8_t level);

    BathysphereState m_bathysphere;
    ResPtr m_bathy_panel;
    ResPtr m_bathy_panel_state[kViews];
    ResPtr m_engr2;
    ResPtr m_engr2_state;
    ResPtr m_engr3;
    ResPtr m_engr3_state[2];
    ResPtr m_engr4;
    ResPtr m_engr4_state[6];
    ResPtr m_porte;
    ResPtr m_porte_state[2];
    ResPtr m_manette_bathy;
    ResPtr m_manette_bathy_state;
    ResPtr m_manette_bathy_r;
    ResPtr m_manette_bathy_h;
    ResPtr m_manette_porte;
    ResPtr m_manette_porte_state;
    ResPtr m_manette_porte_r;
    ResPtr m_manette_porte_h;
    ResPtr m_next_node_h[2];
    ResPtr m_evacuation;
    ResPtr m_evacuation_state;
    ResPtr m_ecoulement;
    ResPtr m_ecoulement_state;
    ResPtr m_h_to[kWaysOut];

    bool m_noIrrigation = true;
    uint8_t m_bathyLeverPos = 0;
    uint8_t m_doorLeverPos = 0;
    bool m_bathyLeverHot = true;
    bool m_doorLeverHot = true;
    bool m_doorPanelPending = false;
};

} // namespace ai
