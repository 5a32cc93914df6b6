// The zone-6 stations of the vantrel puzzle: the view, the selector lever,
// the statuette tray lever and the elevator's departure button.
#include <ozm_ai_w3/w3_z06_stations.h>

#include "Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// A released lever runs to its end in a second.
constexpr float kSnapTime = 1.0f;
// The elevator's ride lands at zone 1's node 250.
constexpr uint32_t kStationsRideWorld = 3;
constexpr uint32_t kStationsRideZone = 1;
constexpr uint32_t kStationsRideNode = 250;
constexpr float kStationsRideSpeed = 0.5f;
constexpr const char* kStationsTransitionInterpolator = "global.transition_interpolator";

// A two-position lever let go: it runs to the nearer end (the middle goes
// back to the start) with its hotspot off for the call. Returns the end.
bool SnapLever(ResPtr& rail, ResPtr& hotspot, float position)
{
    ChangeCursorState(vantrel::kCursorDefault);
    HotspotEnable(hotspot, false);
    const bool atEnd = position > 0.5f;
    // The move takes kSnapTime, but the chosen end is returned at once, so callers record the new
    // position while the lever is still travelling. A position of 0.51 goes to the end, 0.5 to the
    // start.
    CursorRailMoveTo(rail, atEnd ? 1.0f : 0.0f, kSnapTime);
    HotspotEnable(hotspot, true);
    return atEnd;
}

// Maps a two-position flag to its panel state, false to 0 and true to 1. It serves the selector
// and also the tray position shown at the selector lever's node.
void ShowSelector(ResPtr& panel, ResPtr (&states)[2], bool position)
{
    PanelSetState(panel, states[position ? 1 : 0]);
}

} // namespace

// --- the view ---------------------------------------------------------------

Ai* w3_z06_n030::Create() { return CreateLogic<w3_z06_n030>(); }

void w3_z06_n030::OnLoadInitStruct(InitStruct& init)
{
    w3_vantrel::OnLoadInitStruct(init);
    init.ReadMember("m_layer_default", m_layer_default, ResPtr(""));
    init.ReadMember("m_layerVelthOk", m_layerVelthOk, oxa::BasicString(""));
    init.ReadMember("m_layerVelthBroken", m_layerVelthBroken, oxa::BasicString(""));
    init.ReadMember("m_layerVelthBrokenNoElev", m_layerVelthBrokenNoElev, oxa::BasicString(""));
    init.ReadMember("m_sel_panel", m_sel_panel, ResPtr(""));
    InitReadArray(init, "m_sel_panel_state", m_sel_panel_state, "");
}

void w3_z06_n030::OnActivate()
{
    w3_vantrel::OnActivate();
    // Only the layer: this view has no hotspot towards node 070.
    if (!m_velth_state)
        LayerSetState(m_layer_default, m_layerVelthOk);
    else if (m_elevator_z06_n070_position)
        LayerSetState(m_layer_default, m_layerVelthBroken);
    else
        LayerSetState(m_layer_default, m_layerVelthBrokenNoElev);
    // The selector is only displayed here; its lever is handled by w3_z06_n040.
    ShowSelector(m_sel_panel, m_sel_panel_state, m_selecteur_position);
}

// --- the selector lever -----------------------------------------------------

Ai* w3_z06_n040::Create() { return CreateLogic<w3_z06_n040>(); }

void w3_z06_n040::OnLoadInitStruct(InitStruct& init)
{
    w3_vantrel::OnLoadInitStruct(init);
    LoadRailMembers(init);
    LoadLayerMembers(init);
    init.ReadMember("m_con_panel", m_con_panel, ResPtr(""));
    InitReadArray(init, "m_con_panel_state", m_con_panel_state, "");
}

void w3_z06_n040::OnActivate()
{
    w3_vantrel::OnActivate();
    ConnectRail();
    ApplyLayerState();
    // m_rail_vertex mirrors the stored position as 0 or 1, so leaving without touching the lever
    // writes the same value back.
    if (!m_selecteur_position) {
        m_rail_vertex = 0;
        PanelSetState(m_rail_panel, m_rail_panel_state);
    } else {
        m_rail_vertex = 1;
        // The picture and the control point are separate: the key frame poses the panel at the
        // end, and the next call puts the rail there too.
        PanelSetStateWithKeyFrame(m_rail_panel, m_rail_panel_state, m_rail_panel_state_kf[1]);
        CursorRailSetControlPointPosition(m_rail, 1.0f);
    }
    // This panel shows the tray's position, and is hidden altogether once m_velth_state is set.
    if (m_velth_state)
        GeometrySetVisibility(m_con_panel, false);
    else
        ShowSelector(m_con_panel, m_con_panel_state, m_bac_statuette_position);
}

void w3_z06_n040::OnRailReleased(tavik::Resource*, float position)
{
    // Only the vertex is recorded here. m_selecteur_position keeps its old value until
    // OnDesactivate, so several moves in one visit count as the last one.
    m_rail_vertex = SnapLever(m_rail, m_hotspotRail, position) ? 1 : 0;
}

void w3_z06_n040::OnDesactivate()
{
    // Has to precede the base class call, so that the base class deactivates with the new position
    // already in place.
    m_selecteur_position = m_rail_vertex != 0;
    w3_vantrel::OnDesactivate();
}

// --- the statuette tray lever ----------------------------------------------

Ai* w3_z06_n060::Create() { return CreateLogic<w3_z06_n060>(); }

void w3_z06_n060::OnLoadInitStruct(InitStruct& init)
{
    w3_vantrel::OnLoadInitStruct(init);
    LoadRailMembers(init);
    LoadLayerMembers(init);
    init.ReadMember("m_fig_droit_panel", m_fig_droit_panel, ResPtr(""));
    init.ReadMember("m_fig_gauche_panel", m_fig_gauche_panel, ResPtr(""));
    init.ReadMember("m_fig_droit_panel_state", m_fig_droit_panel_state, ResPtr(""));
    init.ReadMember("m_fig_gauche_panel_state", m_fig_gauche_panel_state, ResPtr(""));
    init.ReadMember("m_fig_droit_panel_state_kf", m_fig_droit_panel_state_kf, ResPtr(""));
    init.ReadMember("m_fig_gauche_panel_state_kf", m_fig_gauche_panel_state_kf, ResPtr(""));
    init.ReadMember("m_sel_panel", m_sel_panel, ResPtr(""));
    InitReadArray(init, "m_sel_panel_state", m_sel_panel_state, "");
}

void w3_z06_n060::OnActivate()
{
    w3_vantrel::OnActivate();
    ConnectRail();
    ApplyLayerState();
    // Both end frames are read up front because the setup below and each later OnRailMoved need
    // them.
    VariableGetValue(m_fig_droit_panel_state_kf, m_fig_droit_end_frame);
    VariableGetValue(m_fig_gauche_panel_state_kf, m_fig_gauche_end_frame);
    // Lever, rail and both figurines are posed together for the stored position, since OnRailMoved
    // keeps them in step only once the lever moves.
    if (m_bac_statuette_position) {
        m_rail_vertex = 1;
        PanelSetStateWithKeyFrame(m_rail_panel, m_rail_panel_state, m_rail_panel_state_kf[1]);
        CursorRailSetControlPointPosition(m_rail, 1.0f);
        PanelSetStateWithKeyFrame(m_fig_droit_panel, m_fig_droit_panel_state, m_fig_droit_end_frame);
        PanelSetStateWithKeyFrame(m_fig_gauche_panel, m_fig_gauche_panel_state, m_fig_gauche_end_frame);
    } else {
        m_rail_vertex = 0;
        PanelSetState(m_rail_panel, m_rail_panel_state);
        CursorRailSetControlPointPosition(m_rail, 0.0f);
        PanelSetState(m_fig_droit_panel, m_fig_droit_panel_state);
        PanelSetState(m_fig_gauche_panel, m_fig_gauche_panel_state);
    }
    // The right figurine stands for the velth container and the left one for the roc container. An
    // empty container hides its figurine, whatever state was set on it above.
    if (!m_statue_in_velth_container)
        GeometrySetVisibility(m_fig_droit_panel, false);
    if (!m_statue_in_roc_container)
        GeometrySetVisibility(m_fig_gauche_panel, false);
    ShowSelector(m_sel_panel, m_sel_panel_state, m_selecteur_position);
    // With m_velth_state set the lever is both hidden and impossible to grab, so the tray keeps
    // its position.
    if (m_velth_state) {
        GeometryEnable(m_hotspotRail, false);
        GeometrySetVisibility(m_rail_panel, false);
    }
}

void w3_z06_n060::OnRailMoved(tavik::Resource* rail, float position)
{
    // The base class handles the lever itself. The figurines then follow the same rail position,
    // each over its own range from frame 1 to its end frame, so they arrive together even if their
    // videos differ in length.
    w3_vantrel::OnRailMoved(rail, position);
    // The figurines' videos end on their key frames themselves.
    VideoGoto(m_fig_droit_panel_state, RailPositionToFrame(1, m_fig_droit_end_frame, position));
    VideoGoto(m_fig_gauche_panel_state, RailPositionToFrame(1, m_fig_gauche_end_frame, position));
}

void w3_z06_n060::OnRailReleased(tavik::Resource*, float position)
{
    // Unlike the selector lever, the tray's position is stored right at the release and not on
    // leaving the node.
    m_bac_statuette_position = SnapLever(m_rail, m_hotspotRail, position);
}

// --- the elevator's departure button ---------------------------------------

Ai* w3_z06_n070::Create() { return CreateLogic<w3_z06_n070>(); }

void w3_z06_n070::OnLoadInitStruct(InitStruct& init)
{
    w3_vantrel::OnLoadInitStruct(init);
    init.ReadMember("m_sel_panel", m_sel_panel, ResPtr(""));
    InitReadArray(init, "m_sel_panel_state", m_sel_panel_state, "");
    init.ReadMember("m_bouton_panel", m_bouton_panel, ResPtr(""));
    init.ReadMember("m_bouton_panel_state", m_bouton_panel_state, ResPtr(""));
    init.ReadMember("m_bouton_r", m_bouton_r, ResPtr(""));
    init.ReadMember("m_bouton_h", m_bouton_h, ResPtr(""));
    init.ReadMember("m_transition_panel", m_transition_panel, ResPtr(""));
    init.ReadMember("m_transition_panel_state", m_transition_panel_state, ResPtr(""));
}

void w3_z06_n070::OnActivate()
{
    // A pull from an earlier visit must not count. The flag is cleared before any rail signal is
    // connected, and nothing else resets it.
    m_bouton_pulled = false;
    w3_vantrel::OnActivate();
    ShowSelector(m_sel_panel, m_sel_panel_state, m_selecteur_position);
    PanelSetState(m_bouton_panel, m_bouton_panel_state);
    ConnectHotspot(*this, m_bouton_h, &w3_z06_n070::OnBoutonClick, vantrel::kCursorOverRail);
    // This button has a rail of its own, m_bouton_r, so its signals are connected here one by one.
    // Nothing happens on release except the return; the departure hangs on the move-finished
    // signal.
    Connect(CursorGetSignalRailControlPointChanged(m_bouton_r), this, &w3_z06_n070::OnRailMoved);
    Connect(CursorGetSignalRailReleased(m_bouton_r), this, &w3_z06_n070::OnRailReleased);
    Connect(CursorGetSignalMoveToFinished(m_bouton_r), this, &w3_z06_n070::OnBoutonMoveFinished);
}

void w3_z06_n070::OnBoutonClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(vantrel::kCursorHoldsRail);
    CursorRailGrab(m_bouton_r, true);
}

void w3_z06_n070::OnRailMoved(tavik::Resource*, float position)
{
    // Pulling past kPulled lets go of the button by itself; exactly kPulled is not enough. The
    // flag is set before the release because the release starts the return move, whose end checks
    // it.
    if (position > kPulled) {
        m_bouton_pulled = true;
        CursorRailRelease(m_bouton_r);
    }
    vantrel::FollowLever(m_bouton_panel_state, position);
}

void w3_z06_n070::OnRailReleased(tavik::Resource*, float)
{
    ChangeCursorState(vantrel::kCursorDefault);
    // The button returns to its start however far it was pulled. The end of this move calls
    // OnBoutonMoveFinished.
    CursorRailMoveTo(m_bouton_r, 0.0f, kSnapTime);
}

void w3_z06_n070::OnBoutonMoveFinished(tavik::Resource*)
{
    // A release short of kPulled also ends here, and is turned away by the flag. A full pull
    // without the elevator in position has no effect either.
    if (!m_elevator_z06_n070_position || !m_bouton_pulled)
        return;
    m_transition
        .Make(m_transition_panel, m_transition_panel_state, ResPtr(kStationsTransitionInterpolator), ResPtr(),
              kStationsRideWorld, kStationsRideZone, kStationsRideNode, kStationsRideSpeed, true)
        .Start();
    // Cleared once the ride has begun, so a second pull and return during the transition fails the
    // test above and cannot start another ride.
    m_elevator_z06_n070_position = false;
    ZipEnableAllNodesWorld(true);
}

void w3_z06_n070::OnDesactivate()
{
    w3_vantrel::OnDesactivate();
    // Drops the ride's transition, if one was made, after the base class has deactivated.
    DeleteTransition();
}

} // namespace ai
