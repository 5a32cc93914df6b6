#pragma once

#include <ozm_ai_w4/w4_irrigation.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace ai {

// The zone-2 views onto the irrigation devices: each shows, when it
// activates, a device as the puzzle's state variables hold it. A saved state
// a view has no picture for (the puzzle stores none) leaves the picture as
// it was loaded, with a warning.

// Node 110: device 3's paddle wheel, and zone 1's right intermediate gear
// turning while the wheel is engaged.
class w4_z02_n110 : public Ai {
public:
    static constexpr uint32_t kWheelStates = 3;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_wheel_panel;
    ResPtr m_wheel_panel_state[kWheelStates];
    ResPtr m_rightWheel_panel;
    ResPtr m_rightWheel_panel_state;
    ResPtr m_wheelState_variable;
    uint8_t m_wheelState = 0;
};

// Node 190: device 2's chariot seen from afar, and the traps and rope of its
// block.
class w4_z02_n190 : public w4_irrigation_chariot {
public:
    static constexpr uint32_t kChariotStates = 6;
    static constexpr uint32_t kBlockStates = 3;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override { w4_irrigation::OnDesactivate(); }
    void OnLoadInitStruct(InitStruct& init) override;

    void SetChariotState(uint8_t state) override;
    void ShowTraps(uint32_t block);

private:
    ResPtr m_chariot_panel;
    ResPtr m_chariot_back_center_texture;
    ResPtr m_chariot_back_right_texture;
    ResPtr m_chariot_back_left_texture;
    ResPtr m_chariot_front_center_texture;
    ResPtr m_chariot_front_right_texture;
    ResPtr m_chariot_front_left_texture;
    ResPtr m_leftTrap_panel;
    ResPtr m_leftTrap_panel_state[kBlockStates];
    ResPtr m_rope_panel;
    ResPtr m_rope_panel_state[kBlockStates];
    ResPtr m_rightTrap_panel;
    ResPtr m_rightTrap_panel_state[kBlockStates];
};

// Node 201: the hook's position, and whether the river runs, as the node's
// layer state.
class w4_z02_n201 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_chariotState_variable;
    ResPtr m_river3State_variable;
    ResPtr m_layerdefault;
    oxa::BasicString m_layerCrochetDroit;
    oxa::BasicString m_layerCrochetCentre;
    oxa::BasicString m_layerCrochetGauche;
    oxa::BasicString m_layerCrochetDroit_r3off;
    oxa::BasicString m_layerCrochetCentre_r3off;
    oxa::BasicString m_layerCrochetGauche_r3off;
    uint8_t m_chariotState = 0;
    bool m_river3State = false;
};

// Node 210: the chariot and the right trap.
class w4_z02_n210 : public Ai {
public:
    static constexpr uint32_t kChariotStates = 6;
    static constexpr uint32_t kBlockStates = 3;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_chariot_panel;
    ResPtr m_chariot_panel_state[kChariotStates];
    ResPtr m_chariotState_variable;
    ResPtr m_trapState_variable;
    ResPtr m_rightTrap_panel;
    ResPtr m_rightTrap_panel_state[kBlockStates];
    uint8_t m_chariotState = 0;
    uint8_t m_trapState = 0;
};

// Node 220: the chariot.
class w4_z02_n220 : public Ai {
public:
    static constexpr uint32_t kChariotStates = 6;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_chariot_panel;
    ResPtr m_chariot_panel_state[kChariotStates];
    ResPtr m_chariotState_variable;
    uint8_t m_chariotState = 0;
};

} // namespace ai
