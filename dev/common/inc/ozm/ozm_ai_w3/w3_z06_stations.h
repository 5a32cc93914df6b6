#pragma once

// The zone-6 stations of the vantrel puzzle: a view of its state (node 030),
// the selector lever (node 040), the statuette tray lever (node 060) and the
// button that sends the zone-6 elevator to zone 1 (node 070). A flag changed
// here reaches the other nodes when the station deactivates.

#include <ozm_ai_w3/w3_vantrel.h>

#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

class w3_z06_n030 : public w3_vantrel {
public:
    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;
};

class w3_z06_n040 : public w3_vantrel {
public:
    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;
    void OnDesactivate() override;
    // The lever snaps to the nearer of its two ends; its video follows the
    // rail on the way.
    void OnRailReleased(tavik::Resource* rail, float position) override;

private:
    // This node's own connector panel, apart from the base's of the same key.
    ResPtr m_con_panel;
    ResPtr m_con_panel_state[2];
};

class w3_z06_n060 : public w3_vantrel {
public:
    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;
    // The figurines' videos follow the tray.
    void OnRailMoved(tavik::Resource* rail, float position) override;
    void OnRailReleased(tavik::Resource* rail, float position) override;

private:
    ResPtr m_fig_droit_panel;
    ResPtr m_fig_gauche_panel;
    ResPtr m_fig_droit_panel_state;
    ResPtr m_fig_gauche_panel_state;
    ResPtr m_fig_droit_panel_state_kf;
    ResPtr m_fig_gauche_panel_state_kf;
    // This node's own selector panel, apart from the base's of the same key.
    ResPtr m_sel_panel;
    ResPtr m_sel_panel_state[2];
    uint32_t m_fig_droit_end_frame = 0;
    uint32_t m_fig_gauche_end_frame = 0;
};

class w3_z06_n070 : public w3_vantrel {
public:
    // The button's travel past which it counts as pulled and lets go.
    static constexpr float kPulled = 0.95f;

    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;
    void OnDesactivate() override;
    void OnRailMoved(tavik::Resource* rail, float position) override;
    // The button always springs back.
    void OnRailReleased(tavik::Resource* rail, float position) override;

    void OnBoutonClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    // Back at rest: a pulled button sends the elevator when it stands here.
    void OnBoutonMoveFinished(tavik::Resource* rail);

    // Probes.
    bool IsButtonPulled() const { return m_bouton_pulled; }

private:
    ResPtr m_bouton_panel;
    ResPtr m_bouton_panel_state;
    ResPtr m_bouton_r;
    ResPtr m_bouton_h;
    ResPtr m_transition_panel;
    ResPtr m_transition_panel_state;
    bool m_bouton_pulled = false;
};

} // namespace ai
