// The vantrel puzzle's flap station: the seat button, the flap, the lever
// and the breaker.
#include <ozm_ai_w3/w3_z05_n070.h>

#include "Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Drives a station built around a two-position flap. The seat button starts a flap video, and that
// video's last frame flips m_bavettePosition, from which the camera range, lever, prison panels
// and exit hotspot are set again. With the flap position true and power available, the light chain
// runs and reports back through OnLightAction, which frees the lever or, on overload, starts a
// flash. The flash leads through OnFlashPeak and a camera look-at to the breaker blowing in
// OnLookAtEnd. A lever released at its end starts a transition to node 80. Flap and breaker state
// come from variables on activation and go back on deactivation.
constexpr uint32_t kZ05N070World = 3;
constexpr uint32_t kZ05N070Zone = 5;
constexpr uint32_t kThisNode = 70;
constexpr uint32_t kLeverNode = 80;
// Arriving from this node sets the starting pitch and yaw in OnActivate.
constexpr uint32_t kZ05N070ArrivalNode = 50;
constexpr float kZ05N070TransitionSpeed = 0.5f;
// The lever moves a tenth of its rail until the lights are on.
constexpr float kLeverHeld = 0.1f;
// OnFlashPeak starts the look-at under this name and OnLookAtEnd compares against it, so both must
// use the same string or the breaker is not blown at the end of the look-at.
constexpr const char* kLookAtExplosion = "LookAtExplosion";
constexpr const char* kZ05N070TransitionInterpolator = "global.transition_interpolator";
constexpr const char* kZ05N070TransitionEndInterpolator = "global.transition_end_interpolator";

} // namespace

Ai* w3_z05_n070::Create() { return CreateLogic<w3_z05_n070>(); }

void w3_z05_n070::OnLoadInitStruct(InitStruct& init)
{
    w3_vantrel::OnLoadInitStruct(init);
    init.ReadMember("m_InitPitch", m_InitPitch, 0.0f);
    init.ReadMember("m_InitYaw", m_InitYaw, 190.0f);
    init.ReadMember("m_InitPitchBackFrom70_90", m_InitPitchBackFrom70_90, 43.8f);
    init.ReadMember("m_InitYawBackFrom70_90", m_InitYawBackFrom70_90, 211.4f);
    init.ReadMember("m_MinPitch", m_MinPitch, -43.0f);
    init.ReadMember("m_MaxPitch", m_MaxPitch, 80.0f);
    init.ReadMember("m_MinYaw", m_MinYaw, 85.0f);
    init.ReadMember("m_MaxYaw", m_MaxYaw, 290.0f);
    // Yaw limits for a true flap position. With the defaults both windows are 205 wide, 85 to 290
    // and 38 to 243, so moving the flap shifts the window by 47 without resizing it.
    init.ReadMember("m_MinYawBavetteBasse", m_MinYawBavetteBasse, 38.0f);
    init.ReadMember("m_MaxYawBavetteBasse", m_MaxYawBavetteBasse, 243.0f);
    init.ReadMember("m_slider_panel", m_slider_panel, ResPtr(""));
    init.ReadMember("m_slider_panel_state", m_slider_panel_state, ResPtr(""));
    init.ReadMember("m_bouton_siege_panel", m_bouton_siege_panel, ResPtr(""));
    // Index 0 is shown and played while m_bavettePosition is false, index 1 while it is true.
    InitReadArray(init, "m_bouton_siege_panel_state", m_bouton_siege_panel_state, "");
    init.ReadMember("m_bavette_panel", m_bavette_panel, ResPtr(""));
    // Indexed by the move, not the position: video 0 takes m_bavettePosition to true, video 1
    // takes it back to false.
    InitReadArray(init, "m_bavette_panel_state", m_bavette_panel_state, "");
    init.ReadMember("m_transition_panel", m_transition_panel, ResPtr(""));
    init.ReadMember("m_transition_panel_state", m_transition_panel_state, ResPtr(""));
    init.ReadMember("m_breaker_panel", m_breaker_panel, ResPtr(""));
    init.ReadMember("m_breaker_panel_state", m_breaker_panel_state, ResPtr(""));
    init.ReadMember("m_breaker_panel_state_kf", m_breaker_panel_state_kf, ResPtr(""));
    InitReadArray(init, "m_prison_door_panel", m_prison_door_panel, "");
    // First index is the view, matching the flap position. Second index is the door, with 0 for
    // opened and 1 for closed.
    InitReadArray(init, "m_prison_door_panel_state", m_prison_door_panel_state, "");
    InitReadArray(init, "m_prison_lock_panel", m_prison_lock_panel, "");
    InitReadArray(init, "m_prison_lock_panel_state", m_prison_lock_panel_state, "");
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_hotspotRail", m_hotspotRail, ResPtr(""));
    init.ReadMember("m_layer_default", m_layer_default, ResPtr(""));
    init.ReadMember("m_layerBavetteHaute", m_layerBavetteHaute, oxa::BasicString(""));
    init.ReadMember("m_layerBavetteBasse", m_layerBavetteBasse, oxa::BasicString(""));
    init.ReadMember("m_layerAnim", m_layerAnim, oxa::BasicString(""));
    init.ReadMember("m_h_to_w3_z05_n050", m_h_to_w3_z05_n050, ResPtr(""));
    init.ReadMember("m_bavette_position_variable", m_bavette_position_variable, ResPtr(""));
    init.ReadMember("m_breaker_ok_variable", m_breaker_ok_variable, ResPtr(""));
    init.ReadMember("m_prison_door_opened_variable", m_prison_door_opened_variable, ResPtr(""));
    init.ReadMember("m_lights_string", m_lights_string, oxa::BasicString(""));
    InitReadArray(init, "m_bac_light", m_bac_light, "");
    InitReadArray(init, "m_fig_bac_light", m_fig_bac_light, "");
    InitReadArray(init, "m_bavette_sound", m_bavette_sound, "");
}

void w3_z05_n070::OnActivate()
{
    // Read first because the rest of the activation, from the yaw range to the prison panels,
    // chooses by these values.
    VariableGetValue(m_bavette_position_variable, m_bavettePosition);
    VariableGetValue(m_breaker_ok_variable, m_breakerOk);
    VariableGetValue(m_prison_door_opened_variable, m_prisonDoorOpened);
    w3_vantrel::OnActivate();
    // Looking up the lights object is left to OnFirstFrame, so nothing in this method may rely on
    // m_lights.
    m_firstFrame.Arm<&w3_z05_n070::OnFirstFrame>(*this, 5);
    m_lookAts.Clear();
    Connect(OrientationGetSignalEndOfLookAt(), this, &w3_z05_n070::OnLookAtEnd);
    // Both flap videos share the same two handlers. The direction is told from m_bavettePosition,
    // which keeps its old value until the last frame.
    for (ResPtr& video : m_bavette_panel_state) {
        Connect(VideoGetSignalPlay(video), this, &w3_z05_n070::OnFlapVideoPlay);
        Connect(VideoGetSignalLastFrame(video), this, &w3_z05_n070::OnFlapVideoLastFrame);
    }
    ConnectHotspot(*this, m_bouton_siege_panel, &w3_z05_n070::OnSeatButtonClick, vantrel::kCursorOverButton);
    ConnectHotspot(*this, m_hotspotRail, &w3_z05_n070::OnLeverHotspotClick, vantrel::kCursorOverRail);
    // Connected through the base class, so the rail handlers of this class run as overrides of the
    // base ones.
    Connect(CursorGetSignalRailControlPointChanged(m_rail), static_cast<w3_vantrel*>(this), &w3_vantrel::OnRailMoved);
    Connect(CursorGetSignalRailReleased(m_rail), static_cast<w3_vantrel*>(this), &w3_vantrel::OnRailReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail), this, &w3_z05_n070::OnLeverAtVertex);
    Connect(VideoGetSignalLastFrame(m_slider_panel_state), this, &w3_z05_n070::OnLeverVideoLastFrame);
    // The lever range, the light chain and the overload tests all use this copy, taken on
    // activation.
    m_total_power = GetTotalPower();
    HideContainerLights();
    // Saved before the limits below change, so that OnDesactivate can put the earlier camera back.
    m_savedCamera.Save();
    CameraSetMinPitch(m_MinPitch);
    CameraSetMaxPitch(m_MaxPitch);
    uint32_t world = 0, zone = 0, node = 0;
    ContextGetLastNode(world, zone, node);
    // World, zone and node must all match. Coming from elsewhere, such as the lever node 80,
    // leaves pitch and yaw as they are.
    if (world == kZ05N070World && zone == kZ05N070Zone && node == kZ05N070ArrivalNode) {
        CameraSetPitch(m_InitPitch);
        CameraSetYaw(m_InitYaw);
    }
    ApplyYawRange();
    // Both cases use the same state resource. A blown breaker adds a key frame, so the panel comes
    // up as already blown without playing the video from OnLookAtEnd.
    if (m_breakerOk)
        PanelSetState(m_breaker_panel, m_breaker_panel_state);
    else
        PanelSetStateWithKeyFrame(m_breaker_panel, m_breaker_panel_state, m_breaker_panel_state_kf);
    ApplyPrisonPanels();
}

void w3_z05_n070::OnDesactivate()
{
    w3_vantrel::OnDesactivate();
    m_savedCamera.Restore();
    // Covers a breaker blown in OnLookAtEnd, which changes only the member. The prison door
    // variable is not written because this station only reads it.
    VariableSetValue(m_bavette_position_variable, m_bavettePosition);
    VariableSetValue(m_breaker_ok_variable, m_breakerOk);
    DeleteTransition();
}

// Settles an overload when the station is paused. With the flap position true and power above
// kOverload, the breaker counts as blown even if the flash and look-at have not yet reached
// OnLookAtEnd. The variable is written before TakeSavePoint so that it already holds the result.
void w3_z05_n070::ResPause()
{
    if (m_bavettePosition && static_cast<int8_t>(m_total_power) > kOverload) {
        m_breakerOk = false;
        VariableSetValue(m_breaker_ok_variable, m_breakerOk);
        TakeSavePoint();
    }
}

// Has no upper limit, so an overload also returns true. Callers that must leave the overload out
// add their own kOverload test.
bool w3_z05_n070::PowerLightsTheRoom() const { return m_total_power > 0 && m_breakerOk; }

void w3_z05_n070::ApplyLeverRange()
{
    // Compared as a signed byte, so a stored 0xFF counts as -1, not 255.
    const int power = static_cast<int8_t>(m_total_power);
    // Both bounds are included. Power below kLeverPower, power above kOverload or a blown breaker
    // leaves the lever its short travel.
    if (power >= kLeverPower && power <= kOverload && m_breakerOk)
        CursorRailSetRange(m_rail, 0.0f, 1.0f);
    else
        CursorRailSetRange(m_rail, 0.0f, kLeverHeld);
}

// Clears all six geometries. ShowContainerLights only switches some on, so without this, lights
// from an earlier state could stay visible.
void w3_z05_n070::HideContainerLights()
{
    for (uint32_t i = 0; i < 3; ++i) {
        GeometrySetVisibility(m_bac_light[i], false);
        GeometrySetVisibility(m_fig_bac_light[i], false);
    }
}

// Light 1 is common to both tray positions, and the figures shift by one with the tray. With
// m_bac_statuette_position true, lights 1 and 2 show, with the velth figure at 2 and the roc
// figure at 1. With it false, lights 0 and 1 show, with the velth figure at 1 and the roc figure
// at 0. A set m_velth_state shows nothing.
void w3_z05_n070::ShowContainerLights()
{
    // Only shown here, never hidden.
    if (m_velth_state)
        return;
    GeometrySetVisibility(m_bac_light[1], true);
    if (m_bac_statuette_position) {
        GeometrySetVisibility(m_bac_light[2], true);
        if (m_statue_in_velth_container)
            GeometrySetVisibility(m_fig_bac_light[2], true);
        if (m_statue_in_roc_container)
            GeometrySetVisibility(m_fig_bac_light[1], true);
    } else {
        GeometrySetVisibility(m_bac_light[0], true);
        if (m_statue_in_velth_container)
            GeometrySetVisibility(m_fig_bac_light[1], true);
        if (m_statue_in_roc_container)
            GeometrySetVisibility(m_fig_bac_light[0], true);
    }
}

// Reads m_bavettePosition, so it has to run again after every flip of the flap.
void w3_z05_n070::ApplyYawRange()
{
    CameraSetStartYaw(m_bavettePosition ? m_MinYawBavetteBasse : m_MinYaw);
    CameraSetEndYaw(m_bavettePosition ? m_MaxYawBavetteBasse : m_MaxYaw);
}

// Sets the door state on the panels of both views, then makes one view visible. With the flap
// position true and the door opened, view is 1 and state is 0: both views take their state 0 and
// only the index 1 panels show.
void w3_z05_n070::ApplyPrisonPanels()
{
    const uint32_t view = m_bavettePosition ? 1 : 0;
    const uint32_t state = m_prisonDoorOpened ? 0 : 1;
    for (uint32_t v = 0; v < 2; ++v) {
        PanelSetState(m_prison_door_panel[v], m_prison_door_panel_state[v][state]);
        PanelSetState(m_prison_lock_panel[v], m_prison_lock_panel_state[v][state]);
    }
    for (uint32_t v = 0; v < 2; ++v) {
        GeometrySetVisibility(m_prison_door_panel[v], v == view);
        GeometrySetVisibility(m_prison_lock_panel[v], v == view);
    }
}

// Makes the exit to node 050 and the lever exclude each other: a false flap position enables the
// exit hotspot, a true one the lever's hotspot and panel.
void w3_z05_n070::ApplyFlapControls()
{
    PanelSetState(m_bouton_siege_panel, m_bouton_siege_panel_state[m_bavettePosition ? 1 : 0]);
    HotspotEnable(m_h_to_w3_z05_n050, !m_bavettePosition);
    PanelSetState(m_slider_panel, m_slider_panel_state);
    GeometryEnable(m_hotspotRail, m_bavettePosition);
    GeometrySetVisibility(m_slider_panel, m_bavettePosition);
}

void w3_z05_n070::OnFirstFrame()
{
    ResPtr lights(m_lights_string);
    m_lights = FindLogic<w3_vantrel_lights>(lights, "w3_vantrel_lights");
    // The lookup can come back null, so each use of m_lights in this class is guarded and the flap
    // still works without a light chain.
    if (m_lights) {
        Connect(m_lights->GetSignalLightAction(), this, &w3_z05_n070::OnLightAction);
        Connect(m_lights->GetSignalFlashPeak(), this, &w3_z05_n070::OnFlashPeak);
    }
    ApplyFlapControls();
    if (m_bavettePosition)
        ApplyLeverRange();
    // Entering with the flap position already true sets the lights through ShowLights instead of
    // running the LightUp chain. Power above kOverload skips ShowLights but still shows the
    // container lights.
    if (m_bavettePosition && PowerLightsTheRoom()) {
        if (m_total_power <= kOverload && m_lights)
            m_lights->ShowLights(m_total_power, true);
        ShowContainerLights();
    }
    LayerSetState(m_layer_default, m_bavettePosition ? m_layerBavetteBasse : m_layerBavetteHaute);
}

// The target is this station's own node 70, so the flap's movement is a transition that ends where
// it began. Pass 0 to bring the flap position to true, 1 to bring it to false.
void w3_z05_n070::StartFlapTransition(uint32_t video)
{
    Transition& transition =
        m_transition.Make(m_bavette_panel, m_bavette_panel_state[video], ResPtr(kZ05N070TransitionInterpolator),
                          ResPtr(kZ05N070TransitionEndInterpolator), kZ05N070World, kZ05N070Zone, kThisNode,
                          kZ05N070TransitionSpeed, true);
    transition.SetLayerToHide(2, 2);
    transition.Start();
}

void w3_z05_n070::OnSeatButtonClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(vantrel::kActionButton);
    // Lever and button go off at once so that neither can be clicked during the movement.
    // OnFlapVideoLastFrame or OnLightAction turns them back on.
    GeometryEnable(m_hotspotRail, false);
    GeometryEnable(m_bouton_siege_panel, false);
    if (!m_bavettePosition) {
        VideoPlay(m_bouton_siege_panel_state[0]);
        // Zips in this world stay off while the flap position is true; on the way back they return
        // only if the prison door is open.
        ZipEnableAllNodes(kZ05N070World, false);
        StartFlapTransition(0);
        return;
    }
    if (m_prisonDoorOpened)
        ZipEnableAllNodes(kZ05N070World, true);
    // An overload, a blown breaker or zero power has no chain to run down, so the flap video
    // starts directly. Otherwise OnLightAction starts it once it receives LIGHT_ACTION_OFF.
    VideoPlay(m_bouton_siege_panel_state[1]);
    // With the lights on they go out first; the flap rises when they are.
    if (PowerLightsTheRoom() && m_total_power <= kOverload && m_lights)
        m_lights->LightDown(static_cast<uint8_t>(m_total_power - 1), 0);
    else
        StartFlapTransition(1);
}

// The animation layer lasts for the length of the video; the last-frame handler replaces it with
// the layer for the new position.
void w3_z05_n070::OnFlapVideoPlay(tavik::Resource*) { LayerSetState(m_layer_default, m_layerAnim); }

void w3_z05_n070::OnFlapVideoLastFrame(tavik::Resource*)
{
    ReleaseControls();
    // The position flips here, not at the click. It has to change before the calls below, which
    // all read it, and reach its variable before TakeSavePoint.
    m_bavettePosition = !m_bavettePosition;
    VariableSetValue(m_bavette_position_variable, m_bavettePosition);
    TakeSavePoint();
    ApplyYawRange();
    ApplyFlapControls();
    if (m_bavettePosition)
        ApplyLeverRange();
    ApplyPrisonPanels();
    // Narrows whatever ApplyLeverRange just set, so even with enough power the lever is held at
    // 0.1 until OnLightAction applies the range again.
    CursorRailSetRange(m_rail, 0.0f, kLeverHeld);
    if (m_bavettePosition) {
        // LightUp covers units 0 to m_total_power - 1, so a power of 5 lights 0 to 4.
        // PowerLightsTheRoom excludes 0, which would wrap to 255 in the cast. Overload is let
        // through on purpose here: OnLightAction has to be reached for the flash to start.
        if (PowerLightsTheRoom() && m_lights) {
            // The seat button waits for the chain's end.
            m_lights->LightUp(0, static_cast<uint8_t>(m_total_power - 1));
            ShowContainerLights();
        } else {
            // No chain will report back in this case, so the button is enabled here or it would
            // stay dead.
            GeometryEnable(m_bouton_siege_panel, true);
        }
        LayerSetState(m_layer_default, m_layerBavetteBasse);
    } else {
        LayerSetState(m_layer_default, m_layerBavetteHaute);
        GeometryEnable(m_bouton_siege_panel, true);
        HotspotEnable(m_h_to_w3_z05_n050, true);
        HideContainerLights();
    }
}

void w3_z05_n070::OnLightAction(w3_vantrel_lights::light_action action)
{
    // The chain has gone dark after a seat button click, so the flap movement held back there can
    // start.
    if (action == w3_vantrel_lights::LIGHT_ACTION_OFF) {
        StartFlapTransition(1);
        return;
    }
    PanelSetState(m_slider_panel, m_slider_panel_state);
    GeometryEnable(m_hotspotRail, true);
    GeometrySetVisibility(m_slider_panel, true);
    // Lifts the short range set at the end of the flap video, provided power and breaker allow it.
    // On overload the lever stays held.
    ApplyLeverRange();
    GeometryEnable(m_bouton_siege_panel, true);
    if (static_cast<int8_t>(m_total_power) > kOverload && m_lights)
        m_lights->Flash();
}

void w3_z05_n070::OnFlashPeak()
{
    // A lever still in the player's hand is let go before control is taken away. The fixed mode
    // and faded hand last until OnLookAtEnd undoes them.
    CursorRailRelease(m_rail);
    vantrel::SetMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
    FadeHand(false);
    CursorMoveToCenter(vantrel::kCentreSpeed);
    m_lookAts.Start(kLookAtExplosion, m_breaker_panel, vantrel::kLookAtSpeed);
}

void w3_z05_n070::OnLookAtEnd(const oxa::BasicString& name)
{
    // The end signal also reports other look-ats, so the name is tested first, and TakeEnd is
    // called only for the matching one.
    if (name != kLookAtExplosion || !m_lookAts.TakeEnd(name))
        return;
    VideoPlay(m_breaker_panel_state);
    // Changes the member only; OnDesactivate or ResPause carries it to the variable.
    m_breakerOk = false;
    FadeHand(true);
    vantrel::SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
}

void w3_z05_n070::OnLeverHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(vantrel::kCursorHoldsRail);
    CursorRailGrab(m_rail, true);
    // Forgets the end reached in an earlier grab, which would otherwise start the transition on
    // the next release.
    m_leverAtEnd = false;
}

void w3_z05_n070::OnRailMoved(tavik::Resource*, float position)
{
    vantrel::FollowLever(m_slider_panel_state, position);
}

// Passes m_leverAtEnd to the helper; OnRailReleased reads the flag to choose between leaving and
// falling back.
void w3_z05_n070::OnLeverAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    vantrel::LeverAtVertex(m_rail, vertex, m_leverAtEnd);
}

void w3_z05_n070::OnRailReleased(tavik::Resource*, float)
{
    if (m_leverAtEnd) {
        m_transition
            .Make(m_transition_panel, m_transition_panel_state, ResPtr(kZ05N070TransitionInterpolator), ResPtr(),
                  kZ05N070World, kZ05N070Zone, kLeverNode, kZ05N070TransitionSpeed, true)
            .Start();
        return;
    }
    const uint32_t current = VideoGetCurrentFrame(m_slider_panel_state);
    // A release at frame 12 plays 12 back to 1 with the hotspot off. At frame 1 nothing is played,
    // so the hotspot must stay on, since OnLeverVideoLastFrame would not come to enable it.
    if (current != 1) {
        GeometryEnable(m_hotspotRail, false);
        VideoPlayReverse(m_slider_panel_state, current, 1u);
    }
}

void w3_z05_n070::OnLeverVideoLastFrame(tavik::Resource*)
{
    // The reverse video moved the picture, so the rail's control point is brought to the start to
    // match before the lever can be grabbed again.
    CursorRailSetControlPointPositionOnVertex(m_rail, 0);
    GeometryEnable(m_hotspotRail, true);
}

} // namespace ai
