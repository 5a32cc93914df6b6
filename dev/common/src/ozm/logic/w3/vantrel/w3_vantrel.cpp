// The vantrel nodes' shared base: the puzzle's flags, the lever, the layer
// and the selector and connector panels.
#include <ozm_ai_w3/w3_vantrel.h>
#include <ozm_ai_w3/w3_vt_utils.h>

#include "Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

// Reads only the seven flag variables that the nodes share. The rail, layer and panel members have
// loaders of their own, so a node reads just the groups its init file holds. The tests expect the
// flags first, then the rail, then the layer.
void w3_vantrel::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_velth_state_variable", m_velth_state_variable, ResPtr(""));
    init.ReadMember("m_selecteur_position_variable", m_selecteur_position_variable, ResPtr(""));
    init.ReadMember("m_bac_statuette_position_variable", m_bac_statuette_position_variable, ResPtr(""));
    init.ReadMember("m_statue_in_velth_container_variable", m_statue_in_velth_container_variable, ResPtr(""));
    init.ReadMember("m_statue_in_roc_container_variable", m_statue_in_roc_container_variable, ResPtr(""));
    init.ReadMember("m_elevator_z06_n070_position_variable", m_elevator_z06_n070_position_variable, ResPtr(""));
    init.ReadMember("m_instrument_well_tuned_variable", m_instrument_well_tuned_variable, ResPtr(""));
}

// The order of these reads is checked against RailKeys in the tests, so a moved line needs the
// same move there.
void w3_vantrel::LoadRailMembers(InitStruct& init)
{
    init.ReadMember("m_rail_panel", m_rail_panel, ResPtr(""));
    init.ReadMember("m_rail_panel_state", m_rail_panel_state, ResPtr(""));
    InitReadArray(init, "m_rail_panel_state_kf", m_rail_panel_state_kf, "");
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_hotspotRail", m_hotspotRail, ResPtr(""));
}

void w3_vantrel::LoadLayerMembers(InitStruct& init)
{
    init.ReadMember("m_layer_default", m_layer_default, ResPtr(""));
    init.ReadMember("m_hotspot_node_070", m_hotspot_node_070, ResPtr(""));
    init.ReadMember("m_layerVelthOk", m_layerVelthOk, oxa::BasicString(""));
    init.ReadMember("m_layerVelthBroken", m_layerVelthBroken, oxa::BasicString(""));
    init.ReadMember("m_layerVelthBrokenNoElev", m_layerVelthBrokenNoElev, oxa::BasicString(""));
}

void w3_vantrel::LoadPanelMembers(InitStruct& init)
{
    init.ReadMember("m_sel_panel", m_sel_panel, ResPtr(""));
    InitReadArray(init, "m_sel_panel_state", m_sel_panel_state, "");
    init.ReadMember("m_con_panel", m_con_panel, ResPtr(""));
    InitReadArray(init, "m_con_panel_state", m_con_panel_state, "");
}

// Copies the flags into members, and the node works on those copies while it is active. A change
// made to a copy reaches the other nodes only through OnDesactivate.
void w3_vantrel::OnActivate()
{
    VariableGetValue(m_velth_state_variable, m_velth_state);
    VariableGetValue(m_selecteur_position_variable, m_selecteur_position);
    VariableGetValue(m_bac_statuette_position_variable, m_bac_statuette_position);
    VariableGetValue(m_statue_in_velth_container_variable, m_statue_in_velth_container);
    VariableGetValue(m_statue_in_roc_container_variable, m_statue_in_roc_container);
    VariableGetValue(m_elevator_z06_n070_position_variable, m_elevator_z06_n070_position);
    VariableGetValue(m_instrument_well_tuned_variable, m_instrument_well_tuned);
    m_rail_threshold = kRailThreshold;
}

// Writes six of the seven copies back, changed or not, so a variable set elsewhere while the node
// was active gets the node's value. The tuning flag is only read and is left out.
void w3_vantrel::OnDesactivate()
{
    VariableSetValue(m_velth_state_variable, m_velth_state);
    VariableSetValue(m_selecteur_position_variable, m_selecteur_position);
    VariableSetValue(m_bac_statuette_position_variable, m_bac_statuette_position);
    VariableSetValue(m_statue_in_velth_container_variable, m_statue_in_velth_container);
    VariableSetValue(m_statue_in_roc_container_variable, m_statue_in_roc_container);
    VariableSetValue(m_elevator_z06_n070_position_variable, m_elevator_z06_n070_position);
}

// Sets up the whole path of the lever: the click grabs the rail, its moves drive the video, the
// release plays the video to one end, and the video's end puts the rail there.
void w3_vantrel::ConnectRail()
{
    ConnectHotspot(*this, m_hotspotRail, &w3_vantrel::OnRailHotspotClick, vantrel::kCursorOverRail);
    Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &w3_vantrel::OnRailMoved);
    Connect(CursorGetSignalRailReleased(m_rail), this, &w3_vantrel::OnRailReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail), this, &w3_vantrel::OnRailAtVertex);
    Connect(VideoGetSignalLastFrame(m_rail_panel_state), this, &w3_vantrel::OnRailVideoEnd);
    // OnRailMoved needs this number, so it is read before the player can move the lever. While it
    // is 0, LeverFrame gives frame 1 for any position.
    VariableGetValue(m_rail_panel_state_kf[1], m_rail_end_frame);
}

void w3_vantrel::OnRailHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(vantrel::kCursorHoldsRail);
    CursorRailGrab(m_rail, true);
}

// With an end key frame of 21, position 0 shows frame 1 and position 1 shows frame 20, so dragging
// stops one frame short of the key frame itself.
void w3_vantrel::OnRailMoved(tavik::Resource*, float position)
{
    VideoGoto(m_rail_panel_state, vantrel::LeverFrame(m_rail_end_frame, position));
}

void w3_vantrel::OnRailReleased(tavik::Resource*, float position)
{
    ChangeCursorState(vantrel::kCursorDefault);
    // The video goes on from the frame where the drag left it, so the lever does not jump on
    // release.
    const uint32_t current = VideoGetCurrentFrame(m_rail_panel_state);
    // Written so that a NaN position counts as an end: nothing moves.
    if (!(position > 0.0f && position < 1.0f))
        return;
    // The lever cannot be grabbed again while its video plays; OnRailVideoEnd enables it. This
    // must stay below the return above, because at either end no video is started and nothing
    // would enable the hotspot again.
    GeometryEnable(m_hotspotRail, false);
    // A position exactly at the threshold goes back. The direction is stored before the video
    // starts, as OnRailVideoEnd picks the rail's end by it.
    if (position > m_rail_threshold) {
        m_rail_returning = false;
        VideoPlay(m_rail_panel_state, current, m_rail_panel_state_kf[1]);
    } else {
        m_rail_returning = true;
        VideoPlayReverse(m_rail_panel_state, current, 1u);
    }
}

// Serves both directions. The control point has stayed where it was released and moves to 0 or 1
// only now, when the picture has got there.
void w3_vantrel::OnRailVideoEnd(tavik::Resource*)
{
    CursorRailSetControlPointPosition(m_rail, m_rail_returning ? 0.0f : 1.0f);
    GeometryEnable(m_hotspotRail, true);
}

void w3_vantrel::OnRailAtVertex(tavik::Resource*, uint32_t vertex, float) { m_rail_vertex = vertex; }

// The hotspot is disabled whenever the elevator cannot be used: with the velth intact, or with it
// broken and the elevator away. In the remaining case it is left as it is, not enabled.
void w3_vantrel::ApplyLayerState()
{
    if (!m_velth_state) {
        LayerSetState(m_layer_default, m_layerVelthOk);
        HotspotEnable(m_hotspot_node_070, false);
    } else if (m_elevator_z06_n070_position) {
        LayerSetState(m_layer_default, m_layerVelthBroken);
    } else {
        LayerSetState(m_layer_default, m_layerVelthBrokenNoElev);
        HotspotEnable(m_hotspot_node_070, false);
    }
}

// The flags pick the state by index, 0 for false and 1 for true. The connector has a state only
// while the velth is intact; otherwise its panel is hidden and the tray flag has no effect.
void w3_vantrel::ApplyPanelStates()
{
    PanelSetState(m_sel_panel, m_sel_panel_state[m_selecteur_position ? 1 : 0]);
    if (!m_velth_state)
        PanelSetState(m_con_panel, m_con_panel_state[m_bac_statuette_position ? 1 : 0]);
    else
        GeometrySetVisibility(m_con_panel, false);
}

void w3_vantrel::DeleteTransition() { m_transition.Clear(); }

uint8_t w3_vantrel::GetTotalPower() { return w3_vt_utils::GetTotalPower(); }

void w3_vantrel::ReleaseControls()
{
    vantrel::SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    FadeHand(true);
}

} // namespace ai
