#pragma once

#include <ozm_ai_w4/w4_irrigation.h>

#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Device 2 of the irrigation puzzle is a chariot on a beam carrying a hook.
// Its state is the hook's position (0 left, 1 centre, 2 right) with the
// chariot at the end of its rail, plus 3 with the chariot at the rail's
// start; the hook position is the state modulo 3.

// Node 290 of zone 2, on the beam: either of two rails slides the chariot
// sideways; let go, it glides to the closest of the three hook positions,
// both rails' hotspots off while it glides. It also shows the rope as
// device 2's block has it.
class w4_z02_n290 : public w4_irrigation_chariot {
public:
    static constexpr uint32_t kBlockStates = 3;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override { w4_irrigation::OnDesactivate(); }
    void OnLoadInitStruct(InitStruct& init) override;

    void SetChariotState(uint8_t state) override;

    void OnRailCursorClickRight(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailCursorClickLeft(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailMove(tavik::Resource* rail, float x);
    void OnRailRelease(tavik::Resource* rail, float x);
    void OnChariotPanelVideoEnd(tavik::Resource* video);

private:
    void Grab(ResPtr& rail);

    ResPtr m_chariot_panel;
    ResPtr m_chariot_panel_video;
    ResPtr m_r_railDroite;
    ResPtr m_r_railGauche;
    ResPtr m_h_railDroite;
    ResPtr m_h_railGauche;
    ResPtr m_rope_panel;
    ResPtr m_rope_panel_state[kBlockStates];
    uint32_t m_railContextualState = 4;
    uint32_t m_railGrabState = 6;
};

// Node 300 of zone 2, at the chariot's end: one rail pulls the chariot
// between the rail's end (from where node 290 can be entered) and its start,
// the hook keeping its position. While the river runs it also shows the
// traps as device 2's block has them.
class w4_z02_n300 : public w4_irrigation {
public:
    static constexpr uint32_t kHookPositions = 3;
    static constexpr uint32_t kStates = 6;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void SetChariotHookState(uint32_t state);
    void ShowTraps(uint32_t block);
    void ShowChariot();

    void OnRailCursorClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailMove(tavik::Resource* rail, float x);
    void OnRailRelease(tavik::Resource* rail, float x);
    void OnChariotPanelVideoEnd(tavik::Resource* video);

    uint32_t GetChariotHookState() const { return m_chariotHookState; }

private:
    // The videos and hook states are held centre, right, left.
    static uint32_t HookIndex(uint32_t state);
    ResPtr& ChariotVideo(uint32_t state) { return m_chariot_panel_video[HookIndex(state)]; }

    ResPtr m_chariot_panel;
    ResPtr m_chariot_panel_video[kHookPositions];
    ResPtr m_crochet_panel;
    ResPtr m_crochet_panel_video[kHookPositions];
    ResPtr m_leftTrap_panel;
    ResPtr m_leftTrap_panel_static[3];
    ResPtr m_rightTrap_panel;
    ResPtr m_rightTrap_panel_static[3];
    ResPtr m_h_chariot;
    ResPtr m_h_w4_z02_n290;
    ResPtr m_r_chariot;
    uint32_t m_railContextualState = 4;
    uint32_t m_railGrabState = 6;
    uint32_t m_chariotHookState = 0;
};

} // namespace ai
