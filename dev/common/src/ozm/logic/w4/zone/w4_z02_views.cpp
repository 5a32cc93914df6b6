// Zone 2's views onto the irrigation devices.
#include <ozm_ai_w4/w4_z02_views.h>

#include "../core/Irrigation.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

namespace ai {

// --- The paddle wheel ----------------------------------------------------------

Ai* w4_z02_n110::Create() { return CreateLogic<w4_z02_n110>(); }

void w4_z02_n110::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_wheel_panel", m_wheel_panel, ResPtr("w4_z02_n110.p_roue_aube"));
    InitReadArray(init, "m_wheel_panel_state", m_wheel_panel_state,
                  "w4_z02_n110.p_roue_aube.states.p_roue_aube_gauche_c");
    // The default for the right wheel names a panel of zone 1's node 60, not one of this node.
    init.ReadMember("m_rightWheel_panel", m_rightWheel_panel, ResPtr("w4_z01_n060.p_eng_interm_droit"));
    init.ReadMember("m_rightWheel_panel_state", m_rightWheel_panel_state,
                    ResPtr("w4_z01_n060.p_eng_interm_droit.states.p_eng_interm_droit_tourne_c"));
    init.ReadMember("m_wheelState_variable", m_wheelState_variable, ResPtr(w4::kDevice3StateVariable));
}

// The state is read once and handed to the helper with both panels, so the two wheels show the
// same device state.
void w4_z02_n110::OnActivate()
{
    m_wheelState = w4::ReadDeviceState(m_wheelState_variable);
    w4::ShowDevice3Wheel(m_wheel_panel, m_wheel_panel_state, m_rightWheel_panel, m_rightWheel_panel_state,
                         m_wheelState);
}

// --- The chariot from afar -----------------------------------------------------

Ai* w4_z02_n190::Create() { return CreateLogic<w4_z02_n190>(); }

void w4_z02_n190::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_chariot_panel", m_chariot_panel, ResPtr(""));
    init.ReadMember("m_chariot_back_center_texture", m_chariot_back_center_texture, ResPtr(""));
    init.ReadMember("m_chariot_back_right_texture", m_chariot_back_right_texture, ResPtr(""));
    init.ReadMember("m_chariot_back_left_texture", m_chariot_back_left_texture, ResPtr(""));
    init.ReadMember("m_chariot_front_center_texture", m_chariot_front_center_texture, ResPtr(""));
    init.ReadMember("m_chariot_front_right_texture", m_chariot_front_right_texture, ResPtr(""));
    init.ReadMember("m_chariot_front_left_texture", m_chariot_front_left_texture, ResPtr(""));
    init.ReadMember("m_leftTrap_panel", m_leftTrap_panel, ResPtr("w4_z02_n190.p_trappe_gauche"));
    InitReadArray(init, "m_leftTrap_panel_state", m_leftTrap_panel_state,
                  "w4_z02_n190.p_trappe_gauche.states.p_trappe_gauche_en_bas");
    init.ReadMember("m_rope_panel", m_rope_panel, ResPtr("w4_z02_n190.p_cordes_gauche"));
    InitReadArray(init, "m_rope_panel_state", m_rope_panel_state,
                  "w4_z02_n190.p_cordes_gauche.states.p_cordes_gauche_en_bas");
    init.ReadMember("m_rightTrap_panel", m_rightTrap_panel, ResPtr("w4_z02_n190.p_trappe_droite"));
    InitReadArray(init, "m_rightTrap_panel_state", m_rightTrap_panel_state,
                  "w4_z02_n190.p_trappe_droite.states.p_trappe_droite_en_haut");
    w4_irrigation::OnLoadInitStruct(init);
}

// The base class activates first; the device states are asked from its getters after that and then
// drive the chariot and the traps.
void w4_z02_n190::OnActivate()
{
    w4_irrigation::OnActivate();
    SetChariotState(GetDevice2State());
    ShowTraps(GetDevice2BlockState());
    NevraNodeSetLayerIndex(m_chariot_panel, 3);
}

// Uses the state as an index into a table of textures: 0 to 2 are the front ones and 3 to 5 the
// back ones, each group in the order left, centre, right. State 4, for example, shows the back
// centre texture. The order of the table must follow the numbering of the saved state.
void w4_z02_n190::SetChariotState(uint8_t state)
{
    m_chariotState = state;
    // Hook left, centre, right at the rail's end, then at its start.
    ResPtr* const textures[kChariotStates] = {&m_chariot_front_left_texture,  &m_chariot_front_center_texture,
                                              &m_chariot_front_right_texture, &m_chariot_back_left_texture,
                                              &m_chariot_back_center_texture, &m_chariot_back_right_texture};
    // The bound keeps the index inside the table. A state beyond it is still kept in
    // m_chariotState, but the panel is left alone and a warning names the value.
    if (state < kChariotStates)
        PanelSetState(m_chariot_panel, *textures[state]);
    else
        AI_WARNING("The chariot state %u has no state of panel \"%s\"; the panel keeps its state.", state,
                   m_chariot_panel.GetName());
}

// The right trap goes first because its result decides about the rest: the left trap and the rope
// change just when the right trap could show the block's state, so the three panels stay in step.
void w4_z02_n190::ShowTraps(uint32_t block)
{
    if (w4::ShowSavedState(m_rightTrap_panel, m_rightTrap_panel_state, block)) {
        // The block is not tested again for these two arrays, so they must have an entry for each
        // block value the right trap's array accepts.
        PanelSetState(m_leftTrap_panel, m_leftTrap_panel_state[block]);
        PanelSetState(m_rope_panel, m_rope_panel_state[block]);
    }
}

// --- The hook in the layer -----------------------------------------------------

Ai* w4_z02_n201::Create() { return CreateLogic<w4_z02_n201>(); }

void w4_z02_n201::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_chariotState_variable", m_chariotState_variable, ResPtr(w4::kDevice2StateVariable));
    // Chooses between the two sets of layer states below: any value but zero takes the plain
    // names, zero takes the ones ending in _r3off.
    init.ReadMember("m_river3State_variable", m_river3State_variable,
                    ResPtr("global.state.irrigation_puzzle.m_Ruisseau3State_var"));
    init.ReadMember("m_layerdefault", m_layerdefault, ResPtr("w4_z02_n201.layer_default"));
    init.ReadMember("m_layerCrochetDroit", m_layerCrochetDroit, oxa::BasicString("state_crochet_droite"));
    init.ReadMember("m_layerCrochetCentre", m_layerCrochetCentre, oxa::BasicString("state_crochet_centre"));
    init.ReadMember("m_layerCrochetGauche", m_layerCrochetGauche, oxa::BasicString("state_crochet_gauche"));
    init.ReadMember("m_layerCrochetDroit_r3off", m_layerCrochetDroit_r3off,
                    oxa::BasicString("state_ls_crochet_droite_sec"));
    init.ReadMember("m_layerCrochetCentre_r3off", m_layerCrochetCentre_r3off,
                    oxa::BasicString("state_ls_crochet_centre_sec"));
    init.ReadMember("m_layerCrochetGauche_r3off", m_layerCrochetGauche_r3off,
                    oxa::BasicString("state_ls_crochet_gauche_sec"));
}

// Combines two saved values into one layer state: the chariot state gives the hook's position,
// river 3 decides between the flowing and the dry picture.
void w4_z02_n201::OnActivate()
{
    VariableGetValue(m_chariotState_variable, m_chariotState);
    VariableGetValue(m_river3State_variable, m_river3State);
    // Six chariot states are known, 0 to 5; with a higher value the layer keeps the state it has.
    if (m_chariotState > 5)
        return;
    // Both tables list the hook left, centre, right, the same order the chariot states count in,
    // so one index serves both.
    const oxa::BasicString* const flowing[] = {&m_layerCrochetGauche, &m_layerCrochetCentre, &m_layerCrochetDroit};
    const oxa::BasicString* const dry[] = {&m_layerCrochetGauche_r3off, &m_layerCrochetCentre_r3off,
                                           &m_layerCrochetDroit_r3off};
    // Which end of the rail the chariot is at makes no difference here, so states three apart
    // share a picture: 1 and 4 both give 1, the centre, and 5 gives 2, the right.
    const uint32_t hook = m_chariotState % 3;
    LayerSetState(m_layerdefault, m_river3State ? *flowing[hook] : *dry[hook]);
}

// --- The chariot and its trap --------------------------------------------------

Ai* w4_z02_n210::Create() { return CreateLogic<w4_z02_n210>(); }

void w4_z02_n210::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_chariot_panel", m_chariot_panel, ResPtr("w4_z02_n210.p_chariot"));
    InitReadArray(init, "m_chariot_panel_state", m_chariot_panel_state,
                  "w4_z02_n210.p_chariot.states.p_chariot_arriere_centre_n");
    // By default the same variable that w4_z02_n201 and w4_z02_n220 read, so the views agree on
    // where the chariot is.
    init.ReadMember("m_chariotState_variable", m_chariotState_variable, ResPtr(w4::kDevice2StateVariable));
    init.ReadMember("m_trapState_variable", m_trapState_variable, ResPtr(w4::kDevice2BlockStateVariable));
    init.ReadMember("m_rightTrap_panel", m_rightTrap_panel, ResPtr("w4_z02_n210.p_trappedroite"));
    InitReadArray(init, "m_rightTrap_panel_state", m_rightTrap_panel_state,
                  "w4_z02_n210.p_trappedroite.states.p_trappedroite_haut_s");
}

// Chariot and trap are read from separate variables and shown independently: a trap value without
// a picture does not hold back the chariot, or the other way round.
void w4_z02_n210::OnActivate()
{
    VariableGetValue(m_chariotState_variable, m_chariotState);
    w4::ShowSavedState(m_chariot_panel, m_chariot_panel_state, m_chariotState);
    VariableGetValue(m_trapState_variable, m_trapState);
    w4::ShowSavedState(m_rightTrap_panel, m_rightTrap_panel_state, m_trapState);
}

// --- The chariot ---------------------------------------------------------------

Ai* w4_z02_n220::Create() { return CreateLogic<w4_z02_n220>(); }

void w4_z02_n220::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_chariot_panel", m_chariot_panel, ResPtr("w4_z02_n220.p_chariot"));
    // The saved chariot state is the index into this array, so its entries must stay in the order
    // of the state's numbers.
    InitReadArray(init, "m_chariot_panel_state", m_chariot_panel_state,
                  "w4_z02_n220.p_chariot.states.p_chariot_arriere_centre_n");
    init.ReadMember("m_chariotState_variable", m_chariotState_variable, ResPtr(w4::kDevice2StateVariable));
}

// Shows the state as it was saved when the node activates; nothing here follows a later change of
// the variable while the node stays active.
void w4_z02_n220::OnActivate()
{
    VariableGetValue(m_chariotState_variable, m_chariotState);
    w4::ShowSavedState(m_chariot_panel, m_chariot_panel_state, m_chariotState);
}

} // namespace ai
