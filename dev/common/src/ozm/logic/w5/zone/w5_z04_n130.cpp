// World 5, zone 4, node 130: the family-tree lamp and the character's flute
// scene.
#include <ozm_ai_w5/w5_z04.h>

#include "../core/LiveAction.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// One sixtieth as the float the rail positions of handle 2 are made with.
constexpr float kHandle2Step = 0.016666668f;
constexpr const char* kFluteLookAt = "lookat_generic";
constexpr const char* kSeenFlute = "global.state.personality_test.player_personality_w5_z04_n130_SeeIlvanneFlute";

} // namespace

Ai* w5_z04_n130::Create() { return CreateLogic<w5_z04_n130>(); }

void w5_z04_n130::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_ilv_panel", m_ilv_panel, ResPtr("w5_z04_n130.p_ilv"));
    // Index 0 is the scene played once on the first visit, index 1 the loop shown afterwards. The
    // handlers pick them by index, so the order of this array matters.
    InitReadArray(init, "m_ilv_panel_state", m_ilv_panel_state, "w5_z04_n130.p_ilv.states.p_ilv_s07_p01");
    init.ReadMember("m_ilvanneInGarden2_variable", m_ilvanneInGarden2_variable,
                    ResPtr("global.state.live_action_welkmoor.ilvanne_in_garden2"));
    init.ReadMember("m_firstTimeInNode_variable", m_firstTimeInNode_variable,
                    ResPtr("global.state.live_action_welkmoor.firstTime_w5_z04_n130"));
    InitReadArray(init, "m_hotspots", m_hotspots, "w5_z04_n130.h_to_w5_z04_n010");
    init.ReadMember("m_lamp_panel", m_lamp_panel, ResPtr("w5_z04_n130.p_lanterne"));
    init.ReadMember("m_lamp_panel_state", m_lamp_panel_state, ResPtr("w5_z04_n130.p_lanterne.states.p_lanterne_pivote_r"));
    init.ReadMember("m_button_panel", m_button_panel, ResPtr("w5_z04_n130.p_bouton"));
    init.ReadMember("m_button_panel_state", m_button_panel_state, ResPtr("w5_z04_n130.p_bouton.states.p_bouton_press_f"));
    init.ReadMember("m_lampRail", m_lampRail, ResPtr("w5_z04_n130.r_poignee1"));
    init.ReadMember("m_lampHotspot", m_lampHotspot, ResPtr("w5_z04_n130.h_poignee1"));
    init.ReadMember("m_lampRail2", m_lampRail2, ResPtr("w5_z04_n130.r_poignee2"));
    init.ReadMember("m_lampHotspot2", m_lampHotspot2, ResPtr("w5_z04_n130.h_poignee2"));
    init.ReadMember("m_lampPosition_variable", m_lampPosition_variable, ResPtr("global.state.family_tree.lamp_position"));
    init.ReadMember("m_lampIsOn_variable", m_lampIsOn_variable, ResPtr("global.state.family_tree.lamp_is_on"));
    init.ReadMember("m_lampPitch_variable", m_lampPitch_variable, ResPtr("global.state.family_tree.lamp_pitch"));
    init.ReadMember("m_lampYaw_variable", m_lampYaw_variable, ResPtr("global.state.family_tree.lamp_yaw"));
    init.ReadMember("m_YAW_AT_1", m_YAW_AT_1, 312.4f);
    init.ReadMember("m_PITCH_AT_1", m_PITCH_AT_1, -9.0f);
    // The middle of the travel has one pitch, 90, but two yaws: 130 when reached from position 0
    // and 340 when reached from position 1. Both ends share a pitch of -9.
    init.ReadMember("m_YAW_AT_050_from_1", m_YAW_AT_050_from_1, 340.0f);
    init.ReadMember("m_YAW_AT_050_from_0", m_YAW_AT_050_from_0, 130.0f);
    init.ReadMember("m_PITCH_AT_050", m_PITCH_AT_050, 90.0f);
    init.ReadMember("m_YAW_AT_0", m_YAW_AT_0, 126.4f);
    init.ReadMember("m_PITCH_AT_0", m_PITCH_AT_0, -9.0f);
    init.ReadMember("m_liveActionMinPitch", m_liveActionMinPitch, -50.0f);
    init.ReadMember("m_liveActionFixYaw", m_liveActionFixYaw, 323.0f);
    init.ReadMember("m_ilv_frame_can_change_yaw", m_ilv_frame_can_change_yaw, 5.0f);
    init.ReadMember("m_ilv_frame_can_unfix_pitch", m_ilv_frame_can_unfix_pitch, 575u);
}

// Turns a position on the whole travel into a frame of the lamp video, from frame 1 to the one
// before the last. With a last frame of 100 the bounds are 1 and 99. The test for zero keeps the
// unsigned subtraction from wrapping round when the video reports a last frame of 0.
uint32_t w5_z04_n130::FrameOf(float position) const
{
    const uint32_t last = VideoGetLastFrame(m_lamp_panel_state);
    return RailPositionToFrame(1, last > 0 ? last - 1 : 0, position);
}

// Derives the lamp's pitch and yaw from a position. The lines must have been computed first, which
// is why OnActivate calls Compute before its own Aim.
void w5_z04_n130::Aim(float position) { m_lines.At(position, m_lampPitch, m_lampYaw); }

// Of the lamp's four variables only the on state and the position are read back. Pitch and yaw are
// worked out again from the position, so they cannot disagree with it on entry.
void w5_z04_n130::OnActivate()
{
    VariableGetValue(m_ilvanneInGarden2_variable, m_ilvanneInGarden2);
    VariableGetValue(m_firstTimeInNode_variable, m_firstTimeInNode);
    VideoSetOptimizationType(m_ilv_panel_state[0], VideoConstOptimizationType::FullNotSynch);
    VideoSetOptimizationType(m_ilv_panel_state[1], VideoConstOptimizationType::Partial);
    // Without her in the garden OnStart is not armed, so the scene's signals stay unconnected and
    // this class leaves the hotspots to other nodes as they are.
    if (m_ilvanneInGarden2)
        m_start.Arm<&w5_z04_n130::OnStart>(*this, 5);

    VariableGetValue(m_lampIsOn_variable, m_lampIsOn);
    // The position comes back from a save (or from world 1): it must lie on
    // the travel, or the frames and angles derived from it would not.
    m_lampPosition = ReadHeldPosition(m_lampPosition_variable, "w5_z04_n130");

    ConnectCursorClick(*this, m_button_panel, &w5_z04_n130::OnButtonClick, AiUserControls::CURSOR_STATE_BUTTON);
    // The 4 given for both handles is the same cursor state that OnRailRelease puts back after a
    // drag, so the two places must change together.
    ConnectCursorClick(*this, m_lampHotspot, &w5_z04_n130::OnHandleClick, 4);
    ConnectCursorClick(*this, m_lampHotspot2, &w5_z04_n130::OnHandleClick, 4);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w5_z04_n130::OnLookAtEnd);
    Connect(CursorGetSignalGrabRail(), this, &w5_z04_n130::OnRailGrab);
    Connect(CursorGetSignalRailControlPointChanged(m_lampRail), this, &w5_z04_n130::OnRail1);
    Connect(CursorGetSignalRailControlPointChanged(m_lampRail2), this, &w5_z04_n130::OnRail2);
    Connect(CursorGetSignalRailReleased(m_lampRail), this, &w5_z04_n130::OnRailRelease);
    Connect(CursorGetSignalRailReleased(m_lampRail2), this, &w5_z04_n130::OnRailRelease);

    PanelSetState(m_button_panel, m_button_panel_state);
    PanelSetState(m_lamp_panel, m_lamp_panel_state);

    m_lines.Compute(m_YAW_AT_0, m_PITCH_AT_0, m_YAW_AT_050_from_0, m_YAW_AT_050_from_1, m_PITCH_AT_050, m_YAW_AT_1,
                    m_PITCH_AT_1);
    Aim(m_lampPosition);

    // Handle 2 covers only the frames up to kHandle2LastFrame. Past them its hotspot is switched
    // off; within them its rail gets the frame as a share of that range. Were the limit 60, frame
    // 15 would give 0.25. The cast comes before the division, which would otherwise drop the
    // fraction.
    const uint32_t frame = FrameOf(m_lampPosition);
    if (frame > kHandle2LastFrame)
        GeometryEnable(m_lampHotspot2, false);
    else
        CursorRailSetControlPointPosition(m_lampRail2, static_cast<float>(frame) / kHandle2LastFrame);
    CursorRailSetControlPointPosition(m_lampRail, m_lampPosition);
}

// The handlers change only the members; the variables are brought up to date here, on leaving and
// on pause.
void w5_z04_n130::WriteLamp()
{
    VariableSetValue(m_lampIsOn_variable, m_lampIsOn);
    VariableSetValue(m_lampPosition_variable, m_lampPosition);
    VariableSetValue(m_lampPitch_variable, m_lampPitch);
    VariableSetValue(m_lampYaw_variable, m_lampYaw);
}

// The node can be left in the middle of the scene, before OnFirstVisitEnd has run, so the camera's
// pitch and yaw are reset here too.
void w5_z04_n130::OnDesactivate()
{
    WriteLamp();
    CameraResetPitch();
    CameraResetYaw();
}

// The lamp is written before the save point is taken; the other way round, the save point would be
// taken with the variables still holding the older values.
void w5_z04_n130::ResPause()
{
    Ai::ResPause();
    WriteLamp();
    TakeSavePoint();
}

void w5_z04_n130::OnStart()
{
    Connect(VideoGetSignalLastFrame(m_ilv_panel_state[0]), this, &w5_z04_n130::OnFirstVisitEnd);
    Connect(VideoGetSignalFrameChange(m_ilv_panel_state[0]), this, &w5_z04_n130::OnFirstVisitFrame);
    // On a first visit hotspot 0 stays off until OnFirstVisitEnd enables it, so the player cannot
    // use it during the scene. On later visits it is on at once.
    HotspotEnable(m_hotspots[0], !m_firstTimeInNode);
    HotspotEnable(m_hotspots[1], false);
    if (!m_firstTimeInNode) {
        w5::PlayLooping(m_ilv_panel, m_ilv_panel_state[1]);
        return;
    }
    FadeHand(false);
    AfxDepthOfFieldModifyFocusBegin(m_ilv_panel);
    PanelSetState(m_ilv_panel, m_ilv_panel_state[0]);
    CameraSetPitch(m_liveActionMinPitch);
    CameraSetYaw(m_liveActionFixYaw);
    m_lookAts.Start(kFluteLookAt, m_liveActionFixYaw, m_liveActionMinPitch, 0.5f);
    VideoPlay(m_ilv_panel_state[0]);
    // Set as soon as the scene starts, while the first-visit variable is cleared only when it
    // ends. A scene left halfway therefore counts as seen, yet this class has not marked the visit
    // as spent.
    VariableSetValue(ResPtr(kSeenFlute), true);
}

void w5_z04_n130::OnLookAtEnd(const oxa::BasicString& name)
{
    if (!m_lookAts.TakeEnd(name))
        return;
    w5::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    // The camera is held at her yaw, its pitch bounded below.
    CameraSetMinPitch(m_liveActionMinPitch);
    // The yaw limits become 323.0 and 323.001: practically a single direction, but still two
    // different numbers.
    CameraSetEndYaw(m_liveActionFixYaw + 0.001f);
    CameraSetStartYaw(m_liveActionFixYaw);
}

// Gives the camera back in two steps, yaw from frame 5 and pitch from frame 575. The tests use >=
// rather than equality, so a skipped frame does no harm, and the resets repeat on every later
// report. That matters when the look-at ends after frame 5: OnLookAtEnd then sets the yaw limits
// again, and the next report resets them.
void w5_z04_n130::OnFirstVisitFrame(tavik::Resource* video, uint32_t frame)
{
    if (m_ilv_panel_state[0] != video)
        return;
    if (static_cast<float>(frame) >= m_ilv_frame_can_change_yaw)
        CameraResetYaw();
    if (frame >= m_ilv_frame_can_unfix_pitch)
        CameraResetPitch();
}

// Undoes what OnStart and OnLookAtEnd set up: the focus, the hidden hand, the camera limits and
// the restricted game mode. The first visit is spent only here, in both the member and its
// variable.
void w5_z04_n130::OnFirstVisitEnd(tavik::Resource* video)
{
    if (m_ilv_panel_state[0] != video)
        return;
    m_firstTimeInNode = false;
    HotspotEnable(m_hotspots[0], true);
    VariableSetValue(m_firstTimeInNode_variable, false);
    w5::PlayLooping(m_ilv_panel, m_ilv_panel_state[1]);
    CameraResetPitch();
    CameraResetYaw();
    AfxDepthOfFieldModifyFocusEnd();
    w5::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    FadeHand(true);
}

void w5_z04_n130::OnButtonClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(AiUserControls::CURSOR_ACTION_BUTTON);
    VideoPlay(m_button_panel_state);
    // The light itself is world 1's to show: here it is only kept.
    m_lampIsOn = !m_lampIsOn;
}

// Serves both handles and tells them apart by the clicked hotspot. Grabbing a rail starts the
// drag; the position then arrives through OnRail1 or OnRail2.
void w5_z04_n130::OnHandleClick(tavik::Resource* clicked, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    if (m_lampHotspot == clicked)
        CursorRailGrab(m_lampRail, true);
    else if (m_lampHotspot2 == clicked)
        CursorRailGrab(m_lampRail2, true);
}

void w5_z04_n130::OnRailGrab(tavik::Resource*) { ChangeCursorState(6); }

// Handle 1's rail spans the whole travel, so its position is the lamp's position without
// conversion.
void w5_z04_n130::OnRail1(tavik::Resource*, float position)
{
    VideoGoto(m_lamp_panel_state, FrameOf(position));
    Aim(position);
    m_lampPosition = position;
}

// Handle 2's rail spans only part of the travel. Its position is first turned into a frame, and
// the frame into a position on the whole travel, so that m_lampPosition keeps the same scale
// whichever handle moved it.
void w5_z04_n130::OnRail2(tavik::Resource*, float position)
{
    const uint32_t frame = RailPositionToFrame(1, kHandle2LastFrame, position);
    VideoGoto(m_lamp_panel_state, frame);
    m_lampPosition = w5::TravelPosition(frame, VideoGetLastFrame(m_lamp_panel_state));
    Aim(m_lampPosition);
}

// During a drag only the held handle's rail moves. On release the other rail is set to match, or
// its next grab would start from an outdated place.
void w5_z04_n130::OnRailRelease(tavik::Resource* rail, float position)
{
    ChangeCursorState(4);
    if (m_lampRail == rail) {
        if (VideoGetCurrentFrame(m_lamp_panel_state) < kHandle2LastFrame) {
            GeometryEnable(m_lampHotspot2, true);
            // Frame 30, for example, puts handle 2's control point at 30 * 0.016666668, about 0.5.
            CursorRailSetControlPointPosition(m_lampRail2, static_cast<float>(FrameOf(position)) * kHandle2Step);
        } else {
            GeometryEnable(m_lampHotspot2, false);
        }
    } else if (m_lampRail2 == rail) {
        const uint32_t frame = RailPositionToFrame(1, kHandle2LastFrame, position);
        m_lampPosition = w5::TravelPosition(frame, VideoGetLastFrame(m_lamp_panel_state));
        CursorRailSetControlPointPosition(m_lampRail, m_lampPosition);
    }
}

} // namespace ai
