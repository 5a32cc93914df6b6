#pragma once

#include <ozm_ai_w3/w3_vantrel.h>

#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

// The prison cell. Its lever opens and closes the door through a locking
// mechanism, with camera shakes; while the door is shut the exit to node
// 030 and quick travel inside the world are off. The vantrel lever of this
// node is a breaker that stays on only when released near its end.
class w3_z05_n050 : public w3_vantrel {
public:
    static constexpr float kBreakerThreshold = 0.85f;

    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;
    void OnDesactivate() override;
    // The breaker grows stiffer the further it is pushed.
    void OnRailMoved(tavik::Resource* rail, float position) override;
    void OnRailReleased(tavik::Resource* rail, float position) override;

    void OnLeverHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLeverMoved(tavik::Resource* rail, float position);
    void OnLeverReleased(tavik::Resource* rail, float position);
    void OnLeverMoveFinished(tavik::Resource* rail);
    void OnMechanismStop(tavik::Resource* video);
    void OnDoorVideoEnd(tavik::Resource* video);
    void OnDoorClick(tavik::Resource* panel, bool& handled, bool& stop);

    // Probes.
    bool IsDoorOpened() const { return m_door_opened; }
    bool IsBreakerOk() const { return m_breaker_ok; }

private:
    void ApplyDoorState();
    // The lever free again and the ways out as the door now stands.
    void RefreshDoorControls();
    void EnableDoors(bool enable);

    ResPtr m_lever_panel;
    ResPtr m_lever_panel_state;
    ResPtr m_prison_door_panel[2];
    // Per door: the locked door's rattle, the opening, the closing (whose
    // first frame shows the door open).
    ResPtr m_prison_door_panel_state[2][3];
    ResPtr m_prison_door_panel_state_kf;
    ResPtr m_mecanisme_panel;
    ResPtr m_mecanisme_panel_state;
    ResPtr m_mecanisme_panel_state_kf_lock;
    ResPtr m_mecanisme_panel_state_kf_unlock;
    ResPtr m_lever_rail;
    ResPtr m_lever_hotspot;
    ResPtr m_h_to_w3_z05_n030;
    ResPtr m_door_opened_variable;
    bool m_door_opened = false;
    ResPtr m_breakerOkVariable;
    bool m_breaker_ok = false;
    float m_rail_sensitivity = 0.3f;
};

} // namespace ai
