// The prison cell: the door lever, the locking mechanism and the breaker.
#include <ozm_ai_w3/w3_z05_n050.h>

#include "Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Runs a cell door worked by a lever, together with a breaker on a second rail. Releasing the
// lever sends it to the nearer end of its rail, and the finished move flips m_door_opened if the
// end has changed. Opening plays the mechanism first and then the doors; closing plays the doors
// first and then the mechanism in reverse. The flag changes before the videos start, so the end
// handlers read it as the direction under way. Both sequences finish in RefreshDoorControls, which
// gives the lever its full range back.
constexpr uint32_t kZ05N050World = 3;
// These three index the second dimension of m_prison_door_panel_state, the first being the panel.
constexpr uint32_t kRattle = 0;
constexpr uint32_t kOpening = 1;
constexpr uint32_t kClosing = 2;
constexpr float kLeverTime = 1.0f;
// While the door swings the lever stays near the end it was pushed to.
constexpr float kOpenedRangeStart = 0.8f;
// The counterpart for closing. Both limits lie on their own side of the 0.5 that OnLeverReleased
// tests, so a lever let go in mid-swing returns to the end it came from.
constexpr float kClosedRangeEnd = 0.2f;

// The camera's shakes, dying away to a twentieth over their duration: the
// mechanism's and the heavier one of the doors swinging.
void ShakeForMechanism() { OrientationVibration(6.0f, 0.75f, 2.0f, 0.3f, 0.5f, ORIENTATION_VIBRATION_DECREASING); }
void ShakeForDoors() { OrientationVibration(7.0f, 1.5f, 2.0f, 0.3f, 0.5f, ORIENTATION_VIBRATION_DECREASING); }

} // namespace

Ai* w3_z05_n050::Create() { return CreateLogic<w3_z05_n050>(); }

void w3_z05_n050::OnLoadInitStruct(InitStruct& init)
{
    w3_vantrel::OnLoadInitStruct(init);
    LoadRailMembers(init);
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr(""));
    init.ReadMember("m_lever_panel_state", m_lever_panel_state, ResPtr(""));
    init.ReadMember("m_lever_rail", m_lever_rail, ResPtr(""));
    init.ReadMember("m_lever_hotspot", m_lever_hotspot, ResPtr(""));
    InitReadArray(init, "m_prison_door_panel", m_prison_door_panel, "");
    InitReadArray(init, "m_prison_door_panel_state", m_prison_door_panel_state, "");
    init.ReadMember("m_prison_door_panel_state_kf", m_prison_door_panel_state_kf, ResPtr(""));
    init.ReadMember("m_mecanisme_panel", m_mecanisme_panel, ResPtr(""));
    init.ReadMember("m_mecanisme_panel_state", m_mecanisme_panel_state, ResPtr(""));
    init.ReadMember("m_mecanisme_panel_state_kf_lock", m_mecanisme_panel_state_kf_lock, ResPtr(""));
    init.ReadMember("m_mecanisme_panel_state_kf_unlock", m_mecanisme_panel_state_kf_unlock, ResPtr(""));
    init.ReadMember("m_door_opened_variable", m_door_opened_variable, ResPtr(""));
    init.ReadMember("m_breakerOkVariable", m_breakerOkVariable, ResPtr(""));
    init.ReadMember("m_h_to_w3_z05_n030", m_h_to_w3_z05_n030, ResPtr(""));
    init.ReadMember("m_rail_sensitivity", m_rail_sensitivity, 0.3f);
}

void w3_z05_n050::OnActivate()
{
    w3_vantrel::OnActivate();
    ConnectRail();
    VariableGetValue(m_breakerOkVariable, m_breaker_ok);
    VariableGetValue(m_door_opened_variable, m_door_opened);

    ConnectHotspot(*this, m_lever_hotspot, &w3_z05_n050::OnLeverHotspotClick, vantrel::kCursorOverRail);
    Connect(CursorGetSignalRailControlPointChanged(m_lever_rail), this, &w3_z05_n050::OnLeverMoved);
    Connect(CursorGetSignalRailReleased(m_lever_rail), this, &w3_z05_n050::OnLeverReleased);
    Connect(CursorGetSignalMoveToFinished(m_lever_rail), this, &w3_z05_n050::OnLeverMoveFinished);
    Connect(VideoGetSignalStop(m_mecanisme_panel_state), this, &w3_z05_n050::OnMechanismStop);
    Connect(VideoGetSignalLastFrame(m_prison_door_panel_state[0][kOpening]), this, &w3_z05_n050::OnDoorVideoEnd);
    Connect(VideoGetSignalLastFrame(m_prison_door_panel_state[0][kClosing]), this, &w3_z05_n050::OnDoorVideoEnd);

    PanelSetState(m_lever_panel, m_lever_panel_state);
    if (m_door_opened)
        CursorRailSetControlPointPosition(m_lever_rail, 1.0f);
    ZipEnableAllNodes(kZ05N050World, m_door_opened);
    CursorRailSetSensitivity(m_lever_rail, -1, m_rail_sensitivity);

    // The breaker's saved flag sets the rail's vertex, the panel's key frame and the control point
    // together, so that picture and rail agree on entry.
    if (!m_breaker_ok) {
        m_rail_vertex = 0;
        PanelSetState(m_rail_panel, m_rail_panel_state);
    } else {
        m_rail_vertex = 1;
        PanelSetStateWithKeyFrame(m_rail_panel, m_rail_panel_state, m_rail_panel_state_kf[1]);
        CursorRailSetControlPointPosition(m_rail, 1.0f);
    }
    // OnRailReleased compares the released position with this value to set the breaker's flag.
    m_rail_threshold = kBreakerThreshold;
    ApplyDoorState();
}

void w3_z05_n050::OnDesactivate()
{
    w3_vantrel::OnDesactivate();
    // The door's flag is written as it changes.
    VariableSetValue(m_breakerOkVariable, m_breaker_ok);
}

void w3_z05_n050::EnableDoors(bool enable)
{
    for (ResPtr& door : m_prison_door_panel)
        GeometryEnable(door, enable);
}

void w3_z05_n050::ApplyDoorState()
{
    // An open door leaves the panels disabled and on their closing video, ready for the lever to
    // shut it, with the mechanism at its unlocked key frame and the exit on.
    if (m_door_opened) {
        EnableDoors(false);
        HotspotEnable(m_h_to_w3_z05_n030, true);
        PanelSetStateWithKeyFrame(m_mecanisme_panel, m_mecanisme_panel_state, m_mecanisme_panel_state_kf_unlock);
        for (uint32_t k = 0; k < 2; ++k)
            PanelSetState(m_prison_door_panel[k], m_prison_door_panel_state[k][kClosing]);
        return;
    }
    for (ResPtr& door : m_prison_door_panel) {
        ConnectHotspot(*this, door, &w3_z05_n050::OnDoorClick, vantrel::kCursorOverButton);
        GeometrySetCollisionPrecision(door, tavik::GeometryResource::COLLISION_PRECISION_TEXEL);
    }
    PanelSetState(m_mecanisme_panel, m_mecanisme_panel_state);
    for (uint32_t k = 0; k < 2; ++k)
        PanelSetState(m_prison_door_panel[k], m_prison_door_panel_state[k][kRattle]);
    HotspotEnable(m_h_to_w3_z05_n030, false);
    EnableDoors(true);
}

// Last stage of both sequences. Lifts the limit put on the lever during the swing and brings the
// exit into line with the flag. The zip nodes come on only after an opening, since a closing has
// already turned them off at its start.
void w3_z05_n050::RefreshDoorControls()
{
    CursorRailSetRange(m_lever_rail, 0.0f, 1.0f);
    HotspotEnable(m_h_to_w3_z05_n030, m_door_opened);
    if (m_door_opened)
        ZipEnableAllNodes(kZ05N050World, true);
    else
        EnableDoors(true);
}

void w3_z05_n050::OnDoorClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(vantrel::kActionButton);
    for (uint32_t k = 0; k < 2; ++k) {
        // After a closing in this same visit the panels still hold the closing video, so the
        // rattle has to be put back before it is played.
        PanelSetState(m_prison_door_panel[k], m_prison_door_panel_state[k][kRattle]);
        VideoPlay(m_prison_door_panel_state[k][kRattle]);
    }
}

void w3_z05_n050::OnLeverHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(vantrel::kCursorHoldsRail);
    CursorRailGrab(m_lever_rail, true);
}

void w3_z05_n050::OnLeverMoved(tavik::Resource*, float position)
{
    vantrel::FollowLever(m_lever_panel_state, position);
}

// Picks the nearer end: 0.5 goes to 1 and 0.49 goes to 0. The door doesn't change here but in
// OnLeverMoveFinished, once the lever has arrived.
void w3_z05_n050::OnLeverReleased(tavik::Resource*, float position)
{
    // Written so that a NaN position goes back to the start.
    CursorRailMoveTo(m_lever_rail, position >= 0.5f ? 1.0f : 0.0f, kLeverTime);
}

void w3_z05_n050::OnLeverMoveFinished(tavik::Resource*)
{
    // At the end: the lever shows the frame of its rail's end.
    const bool atEnd = VideoGetCurrentFrame(m_lever_panel_state) ==
                       vantrel::LeverFrame(VideoGetLastFrame(m_lever_panel_state), 1.0f);
    // A lever that returns to the end it left matches neither branch, so the door, the flag and
    // the save stay as they are.
    if (!m_door_opened && atEnd) {
        m_door_opened = true;
        CursorRailSetRange(m_lever_rail, kOpenedRangeStart, 1.0f);
        // The variable is written before the save point is taken, so the save holds the door's new
        // state.
        VariableSetValue(m_door_opened_variable, m_door_opened);
        TakeSavePoint();
        VideoPlay(m_mecanisme_panel_state, m_mecanisme_panel_state_kf_lock, m_mecanisme_panel_state_kf_unlock);
        ShakeForMechanism();
        EnableDoors(false);
    } else if (m_door_opened && !atEnd) {
        m_door_opened = false;
        CursorRailSetRange(m_lever_rail, 0.0f, kClosedRangeEnd);
        VariableSetValue(m_door_opened_variable, m_door_opened);
        TakeSavePoint();
        // The ways out go off as soon as the closing starts, whereas an opening turns them on only
        // when the doors have finished.
        HotspotEnable(m_h_to_w3_z05_n030, false);
        ZipEnableAllNodes(kZ05N050World, false);
        for (uint32_t k = 0; k < 2; ++k)
            PanelSetState(m_prison_door_panel[k], m_prison_door_panel_state[k][kClosing]);
        VideoPlay(m_prison_door_panel_state[0][kClosing]);
        ShakeForDoors();
    }
}

void w3_z05_n050::OnMechanismStop(tavik::Resource*)
{
    // The mechanism stops last in a closing, so the controls can come back; in an opening its stop
    // is the cue for the doors to swing.
    if (!m_door_opened) {
        RefreshDoorControls();
        return;
    }
    for (uint32_t k = 0; k < 2; ++k)
        PanelSetState(m_prison_door_panel[k], m_prison_door_panel_state[k][kOpening]);
    VideoPlay(m_prison_door_panel_state[1][kOpening]);
    VideoPlay(m_prison_door_panel_state[0][kOpening]);
    ShakeForDoors();
}

void w3_z05_n050::OnDoorVideoEnd(tavik::Resource*)
{
    // The doors finish last in an opening. In a closing the mechanism still has to run back from
    // unlock to lock, and OnMechanismStop ends the sequence.
    if (m_door_opened) {
        RefreshDoorControls();
        return;
    }
    VideoPlayReverse(m_mecanisme_panel_state, m_mecanisme_panel_state_kf_unlock, m_mecanisme_panel_state_kf_lock);
    ShakeForMechanism();
    // The panels stay off while the mechanism runs; RefreshDoorControls turns them on again.
    EnableDoors(false);
}

void w3_z05_n050::OnRailMoved(tavik::Resource* rail, float position)
{
    w3_vantrel::OnRailMoved(rail, position);
    // Up to a quarter of the way the sensitivity is 0.8; beyond that it drops sharply and then
    // grows with the position: about 0.05 just past 0.25, 0.1 at 0.5 and 0.2 at the end. At 0 it
    // keeps its last value.
    if (position > 0.25f)
        CursorRailSetSensitivity(m_rail, -1, 0.2f * position);
    else if (position > 0.0f)
        CursorRailSetSensitivity(m_rail, -1, 0.8f);
}

void w3_z05_n050::OnRailReleased(tavik::Resource* rail, float position)
{
    w3_vantrel::OnRailReleased(rail, position);
    // Worked out anew at each release, so pulling the breaker back to the threshold or below
    // clears the flag. OnDesactivate writes it to its variable.
    m_breaker_ok = position > m_rail_threshold;
}

} // namespace ai
