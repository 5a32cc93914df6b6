// The vantrel puzzle's slider node.
#include <ozm_ai_w3/w3_vantrel_lights.h>
#include <ozm_ai_w3/w3_z05_n080.h>

#include "Controls.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Runs a slider that rests at the middle of its rail and leaves the node from either end, to node
// 70 from vertex 0 and to node 90 from kEndVertex. OnActivate sets the travel from the total power
// and puts picture, rail and m_sliderVertex at the neutral position together. OnSliderAtVertex
// then records the last vertex reached, and OnRailReleased acts on that record. A slider let go
// around the middle is played back to its neutral frame with the hotspot off, until
// OnSliderVideoEnd lines the rail up again.
constexpr uint32_t kZ05N080World = 3;
constexpr uint32_t kZ05N080Zone = 5;
constexpr uint32_t kNodeAtStart = 70;
constexpr uint32_t kNodeAtEnd = 90;
constexpr float kZ05N080TransitionSpeed = 0.5f;
// From 4 units part of the travel is free, from 11 all of it.
constexpr int kPartPower = 4;
constexpr int kZ05N080FullPower = 11;
// Leaves the start of the rail within reach but not the far end at 1.0, so with part power only
// the way to node 70 is open.
constexpr float kPartTravel = 0.55f;

} // namespace

Ai* w3_z05_n080::Create() { return CreateLogic<w3_z05_n080>(); }

void w3_z05_n080::OnLoadInitStruct(InitStruct& init)
{
    w3_vantrel::OnLoadInitStruct(init);
    init.ReadMember("m_MinPitch", m_MinPitch, -43.0f);
    init.ReadMember("m_MaxPitch", m_MaxPitch, 80.0f);
    init.ReadMember("m_MinYaw", m_MinYaw, 75.0f);
    init.ReadMember("m_MaxYaw", m_MaxYaw, 260.0f);
    init.ReadMember("m_slider_panel", m_slider_panel, ResPtr(""));
    init.ReadMember("m_slider_panel_state", m_slider_panel_state, ResPtr(""));
    // Used in two ways: as the key frame that poses the panel on activation, and as a variable
    // whose value OnRailReleased reads as the neutral frame number.
    init.ReadMember("m_slider_panel_state_keyframe_neutral", m_slider_panel_state_keyframe_neutral, ResPtr(""));
    init.ReadMember("m_lateral_button_panel", m_lateral_button_panel, ResPtr(""));
    init.ReadMember("m_lateral_button_panel_state", m_lateral_button_panel_state, ResPtr(""));
    InitReadArray(init, "m_transit_panel", m_transit_panel, "");
    InitReadArray(init, "m_transit_panel_state", m_transit_panel_state, "");
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_hotspotRail", m_hotspotRail, ResPtr(""));
    init.ReadMember("m_lights_string", m_lights_string, oxa::BasicString(""));
    InitReadArray(init, "m_bac_light", m_bac_light, "");
    InitReadArray(init, "m_fig_bac_light", m_fig_bac_light, "");
}

void w3_z05_n080::OnActivate()
{
    w3_vantrel::OnActivate();
    ConnectCursorClick(*this, m_hotspotRail, &w3_z05_n080::OnSliderHotspotClick, vantrel::kCursorOverRail);
    ConnectCursorClick(*this, m_lateral_button_panel, &w3_z05_n080::OnLateralButtonClick,
                       vantrel::kCursorOverButton);
    // Both rail signals go through the base class, and the versions in this class run as its
    // overrides.
    Connect(CursorGetSignalRailControlPointChanged(m_rail), static_cast<w3_vantrel*>(this), &w3_vantrel::OnRailMoved);
    Connect(CursorGetSignalRailReleased(m_rail), static_cast<w3_vantrel*>(this), &w3_vantrel::OnRailReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail), this, &w3_z05_n080::OnSliderAtVertex);
    Connect(VideoGetSignalLastFrame(m_slider_panel_state), this, &w3_z05_n080::OnSliderVideoEnd);
    m_firstFrame.Arm<&w3_z05_n080::OnFirstFrame>(*this, 5);
    // Has to come before the four limits below, or OnDesactivate would restore this node's limits
    // instead of the earlier ones.
    m_savedCamera.Save();
    CameraSetMinPitch(m_MinPitch);
    CameraSetMaxPitch(m_MaxPitch);
    CameraSetStartYaw(m_MinYaw);
    CameraSetEndYaw(m_MaxYaw);
    m_total_power = GetTotalPower();
    const int power = static_cast<int8_t>(m_total_power);
    // The panel's picture and the rail's control point are separate, so each is placed at neutral
    // by its own call.
    PanelSetStateWithKeyFrame(m_slider_panel, m_slider_panel_state, m_slider_panel_state_keyframe_neutral);
    CursorRailSetControlPointPositionOnVertex(m_rail, kMiddleVertex);
    // Set by hand so that a release before any vertex has been reported counts as one at the
    // middle.
    m_sliderVertex = kMiddleVertex;
    // Tested from the highest threshold down. A power of 12 frees the whole rail, 7 gives 0 to
    // 0.55, and 3 switches the hotspot off so the slider cannot be grabbed.
    if (power >= kZ05N080FullPower)
        CursorRailSetRange(m_rail, 0.0f, 1.0f);
    else if (power >= kPartPower)
        CursorRailSetRange(m_rail, 0.0f, kPartTravel);
    else
        GeometryEnable(m_hotspotRail, false);
    // Everything goes off first because the branches below only switch geometries on.
    for (uint32_t i = 0; i < 3; ++i) {
        GeometrySetVisibility(m_bac_light[i], false);
        GeometrySetVisibility(m_fig_bac_light[i], false);
    }
    if (!m_velth_state) {
        GeometrySetVisibility(m_bac_light[1], true);
        if (m_bac_statuette_position)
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
    PanelSetState(m_lateral_button_panel, m_lateral_button_panel_state);
}

void w3_z05_n080::OnDesactivate()
{
    w3_vantrel::OnDesactivate();
    // Drops a transition that StartTransit may have built during this visit.
    DeleteTransition();
    m_savedCamera.Restore();
}

void w3_z05_n080::OnFirstFrame()
{
    // A name that finds no light chain is reported; no light is set then.
    ResPtr lights(m_lights_string);
    m_lightsObject = FindLogic<w3_vantrel_lights>(lights, "w3_vantrel_lights");
    if (m_lightsObject)
        m_lightsObject->ShowLights(m_total_power, true);
}

void w3_z05_n080::OnRailMoved(tavik::Resource*, float position)
{
    vantrel::FollowLever(m_slider_panel_state, position);
}

// The side picks both the panel and its state: 0 belongs to node 70 and 1 to node 90. Nothing here
// checks that side and node fit together, so callers must pass matching pairs.
void w3_z05_n080::StartTransit(uint32_t side, uint32_t node)
{
    m_transition
        .Make(m_transit_panel[side], m_transit_panel_state[side], ResPtr("global.transition_interpolator"), ResPtr(),
              kZ05N080World, kZ05N080Zone, node, kZ05N080TransitionSpeed, true)
        .Start();
}

// Goes by the last vertex recorded, not by the position passed in. A vertex that is neither an end
// nor the middle causes no action.
void w3_z05_n080::OnRailReleased(tavik::Resource*, float)
{
    if (m_sliderVertex == 0) {
        StartTransit(0, kNodeAtStart);
    } else if (m_sliderVertex == kEndVertex) {
        StartTransit(1, kNodeAtEnd);
    } else if (m_sliderVertex == kMiddleVertex) {
        const uint32_t current = VideoGetCurrentFrame(m_slider_panel_state);
        uint32_t neutral = 0;
        VariableGetValue(m_slider_panel_state_keyframe_neutral, neutral);
        // The video runs whichever way leads to neutral. If neutral is 30, a release at 42 plays
        // 42 back to 30 and one at 18 plays 18 forward to 30. At exactly 30 nothing plays and the
        // hotspot stays on, since no video end would come to enable it again.
        if (current > neutral) {
            GeometryEnable(m_hotspotRail, false);
            VideoPlayReverse(m_slider_panel_state, current, neutral);
        } else if (current < neutral) {
            GeometryEnable(m_hotspotRail, false);
            VideoPlay(m_slider_panel_state, current, neutral);
        }
    }
}

void w3_z05_n080::OnSliderHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(vantrel::kCursorHoldsRail);
    CursorRailGrab(m_rail, true);
}

// Plays the button's video and changes no puzzle state.
void w3_z05_n080::OnLateralButtonClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(vantrel::kActionButton);
    VideoPlay(m_lateral_button_panel_state);
}

void w3_z05_n080::OnSliderAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    // Stored before the release below, because OnRailReleased reads it to decide where to go.
    m_sliderVertex = vertex;
    // Reaching either end lets go of the slider without waiting for the player. On a rail of three
    // vertices the ends are 0 and 2. Adding one to the vertex avoids subtracting from a count that
    // might be 0.
    if (vertex == 0 || vertex + 1 == CursorRailGetNumberOfVertices(m_rail))
        CursorRailRelease(m_rail);
}

void w3_z05_n080::OnSliderVideoEnd(tavik::Resource*)
{
    // The video returned only the picture to neutral. The control point follows here, before the
    // hotspot allows a new grab.
    CursorRailSetControlPointPositionOnVertex(m_rail, kMiddleVertex);
    GeometryEnable(m_hotspotRail, true);
}

} // namespace ai
