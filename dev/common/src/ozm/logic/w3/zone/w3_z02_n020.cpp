/*
 * Calls a two-cabin lift to this landing and opens the way onward once it stands here. OnActivate
 * reads the lift's level from a global variable into m_elevatorState, poses both cabins to match
 * and enables the exit hotspot only at kHere. A click on the call button turns the view towards
 * the cabins; the end of that turn starts their videos and sets the level to kHere, and the stop
 * of cabin 01's video opens the hotspot. OnDesactivate writes the level back, so it outlasts the
 * visit.
 */
#include <ozm_ai_w3/w3_z02_n020.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Levels as held in the global elevator variable, so a changed number would also change the
// meaning of values already stored there. A level that is neither of these nor kHere gets the
// arrived pose but leaves the exit hotspot off.
constexpr uint8_t kBelow = 0;
constexpr uint8_t kAbove = 2;
constexpr const char* kLookAt = "LookAtElevator";
constexpr float kLookSpeed = 2.5f;
// Where the view turns for cabins below and above the landing.
constexpr float kBelowYaw = 69.3f, kBelowPitch = -29.3f;
constexpr float kAboveYaw = 69.5f, kAbovePitch = 63.0f;

} // namespace

Ai* w3_z02_n020::Create() { return CreateLogic<w3_z02_n020>(); }

void w3_z02_n020::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_callbutton_panel", m_callbutton_panel, ResPtr("w3_z02_n020.p_callbutton01"));
    init.ReadMember("m_callbutton_panel_video", m_callbutton_panel_video,
                    ResPtr("w3_z02_n020.p_callbutton01.states.p_callbutton01_push"));
    init.ReadMember("m_ascenseur01_panel", m_ascenseur01_panel, ResPtr("w3_z02_n020.p_ascenseur01"));
    init.ReadMember("m_ascenseur02_panel", m_ascenseur02_panel, ResPtr("w3_z02_n020.p_ascenseur02"));
    init.ReadMember("m_ascenseur01_panel_descend_video", m_ascenseur01_panel_descend_video,
                    ResPtr("w3_z02_n020.p_ascenseur01.states.p_ascenseur01_descend_f"));
    init.ReadMember("m_ascenseur01_panel_monte_video", m_ascenseur01_panel_monte_video,
                    ResPtr("w3_z02_n020.p_ascenseur01.states.p_ascenseur01_monte_f"));
    init.ReadMember("m_ascenseur02_panel_descend_video", m_ascenseur02_panel_descend_video,
                    ResPtr("w3_z02_n020.p_ascenseur02.states.p_ascenseur02_descend_f"));
    init.ReadMember("m_ascenseur02_panel_monte_video", m_ascenseur02_panel_monte_video,
                    ResPtr("w3_z02_n020.p_ascenseur02.states.p_ascenseur02_monte_f"));
    init.ReadMember("m_h_to_w3_z02_n010", m_h_to_w3_z02_n010, ResPtr("w3_z02_n020.h_to_w3_z02_n010"));
    init.ReadMember("m_global_elevator_state", m_global_elevator_state,
                    ResPtr("global.state.corvath_general.elevator_state"));
    init.ReadMember("m_ascenseur01_panel_descend_video_kf_end", m_ascenseur01_panel_descend_video_kf_end,
                    ResPtr("w3_z02_n020.p_ascenseur.states.p_ascenseur_arrive_z01_f.keyframe.pose_neutre"));
    init.ReadMember("m_ascenseur02_panel_descend_video_kf_end", m_ascenseur02_panel_descend_video_kf_end,
                    ResPtr("w3_z02_n020.p_ascenseur01.states.p_ascenseur01_arrive_z01_f.keyframe.pose_neutre"));
    InitReadArray(init, "m_callbutton_sound", m_callbutton_sound, "shared.sound.");
}

void w3_z02_n020::OnActivate()
{
    ConnectCursorClick(*this, m_callbutton_panel, &w3_z02_n020::OnCallButtonClick, w3::kCursorButton);
    // The stop of cabin 01's video is heard only while it runs.
    for (ResPtr* video : {&m_ascenseur01_panel_descend_video, &m_ascenseur01_panel_monte_video}) {
        // Connected and at once disabled, so that OnEndOfLookAt can switch on just the one video
        // it plays. Cabin 02 has no handler: its video starts in the same step and nothing waits
        // for it.
        Connect(VideoGetSignalStop(*video), this, &w3_z02_n020::OnCabinVideoStop, 0);
        DisableConnection(VideoGetSignalStop(*video), this, &w3_z02_n020::OnCabinVideoStop);
    }
    Connect(OrientationGetSignalEndOfLookAt(), this, &w3_z02_n020::OnEndOfLookAt, 0);

    PanelSetState(m_callbutton_panel, m_callbutton_panel_video);
    PanelSetState(m_ascenseur01_panel, m_ascenseur01_panel_descend_video);
    PanelSetState(m_ascenseur02_panel, m_ascenseur02_panel_descend_video);
    VariableGetValue(m_global_elevator_state, m_elevatorState);
    // The pose is the start of the ride still to come: cabins below show the rising video, cabins
    // above the descending one, the same pair that OnEndOfLookAt will play.
    if (m_elevatorState == kBelow) {
        PanelSetState(m_ascenseur01_panel, m_ascenseur01_panel_monte_video);
        PanelSetState(m_ascenseur02_panel, m_ascenseur02_panel_monte_video);
    } else if (m_elevatorState == kAbove) {
        PanelSetState(m_ascenseur01_panel, m_ascenseur01_panel_descend_video);
        PanelSetState(m_ascenseur02_panel, m_ascenseur02_panel_descend_video);
    } else {
        // Here, or at a level no call reaches: the cabins stand arrived.
        PanelSetStateWithKeyFrame(m_ascenseur01_panel, m_ascenseur01_panel_descend_video,
                                  m_ascenseur01_panel_descend_video_kf_end);
        PanelSetStateWithKeyFrame(m_ascenseur02_panel, m_ascenseur02_panel_descend_video,
                                  m_ascenseur02_panel_descend_video_kf_end);
    }
    HotspotEnable(m_h_to_w3_z02_n010, m_elevatorState == kHere);
}

void w3_z02_n020::OnDesactivate()
{
    // The level is already kHere while the cabins still move, so leaving in mid-ride stores an
    // arrived lift and the next visit opens the exit at once. Leaving during the turn of the view
    // stores the old level, and the lift must be called again.
    VariableSetValue(m_global_elevator_state, m_elevatorState);
    m_lookAt.Clear();
}

void w3_z02_n020::OnCallButtonClick(tavik::Resource*, bool& handled, bool& stop)
{
    // Taken even while the button still plays, so nothing behind it reacts.
    TakeClick(handled, stop);
    if (VideoIsPlaying(m_callbutton_panel_video))
        return;
    VideoPlay(m_callbutton_panel_video);
    if (m_elevatorState == kHere) {
        SoundPlayOver(m_callbutton_sound[1]);
        return;
    }
    // An unknown level has no direction to look in. It must leave before the hand is faded and the
    // mode changed, because only OnEndOfLookAt undoes both.
    if (m_elevatorState != kBelow && m_elevatorState != kAbove)
        return;
    FadeHand(false);
    w3::SetGameMode(AiUserControls::GAME_MODE_LOOK_AT);
    if (m_elevatorState == kBelow)
        m_lookAt.Start(kLookAt, kBelowYaw, kBelowPitch, kLookSpeed);
    else
        m_lookAt.Start(kLookAt, kAboveYaw, kAbovePitch, kLookSpeed);
    SoundPlayOver(m_callbutton_sound[0]);
}

void w3_z02_n020::OnEndOfLookAt(const oxa::BasicString& name)
{
    if (!m_lookAt.TakeEnd(name))
        return;
    FadeHand(true);
    w3::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    if (m_elevatorState == kBelow) {
        PanelSetState(m_ascenseur01_panel, m_ascenseur01_panel_monte_video);
        PanelSetState(m_ascenseur02_panel, m_ascenseur02_panel_monte_video);
        VideoPlay(m_ascenseur01_panel_monte_video);
        VideoPlay(m_ascenseur02_panel_monte_video);
        EnableConnection(VideoGetSignalStop(m_ascenseur01_panel_monte_video), this, &w3_z02_n020::OnCabinVideoStop);
    } else if (m_elevatorState == kAbove) {
        PanelSetState(m_ascenseur01_panel, m_ascenseur01_panel_descend_video);
        PanelSetState(m_ascenseur02_panel, m_ascenseur02_panel_descend_video);
        VideoPlay(m_ascenseur01_panel_descend_video);
        VideoPlay(m_ascenseur02_panel_descend_video);
        EnableConnection(VideoGetSignalStop(m_ascenseur01_panel_descend_video), this,
                         &w3_z02_n020::OnCabinVideoStop);
    } else {
        return;
    }
    // Set as soon as the ride starts, not when it ends: OnCabinVideoStop compares against kHere to
    // open the exit, and a second press during the ride gets the plain answer instead of a new
    // call.
    m_elevatorState = kHere;
}

void w3_z02_n020::OnCabinVideoStop(tavik::Resource* video)
{
    HotspotEnable(m_h_to_w3_z02_n010, m_elevatorState == kHere);
    // One stop per ride: the handler switches itself off, using the video that the signal passes
    // in, so it serves both directions.
    DisableConnection(VideoGetSignalStop(ResPtr(video)), this, &w3_z02_n020::OnCabinVideoStop);
}

} // namespace ai
