/*
 * Runs the elevator's call-button landings, the bottom of the zone 1 shaft and the activation of
 * the shaft and cabin nodes. At a landing, a press with the cabin absent starts a scripted camera
 * turn; the end of that turn starts both cabin videos and sets the new level, and the end of the
 * first video opens the way into the cabin. A traits table for each landing gives the level, the
 * angles and the order of the steps, while the base class holds the flow. The level and the
 * blocked flag are loaded from variables on activation, kept in members meanwhile and written back
 * on deactivation.
 */
#include <ozm_ai_w3/w3_elevator_landings.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr float kCentreSpeed = 2.0f;
constexpr const char* kSoundFolder = "shared.sound.";
constexpr const char* kBottomMarker = "start_video_bas";

// The hand and the game mode change together, so the call at the end of a look-at undoes both
// halves of the one at its start.
void ShowHandInMode(bool show, AiUserControls::GameMode mode)
{
    FadeHand(show);
    w3::SetGameMode(mode);
}

} // namespace

// --- The call-button landings.

void w3_elevator_landing::ReadCommonMembers(InitStruct& init)
{
    // The level variable, the exit hotspot and the button sounds are not read here; each landing
    // has to read its own in OnLoadInitStruct.
    init.ReadMember("m_callbutton_panel", m_callbutton_panel, ResPtr(""));
    init.ReadMember("m_callbutton_panel_state", m_callbutton_panel_state, ResPtr(""));
    InitReadArray(init, "m_ascenseur_panel", m_ascenseur_panel, "");
    InitReadArray(init, "m_ascenseur_panel_state", m_ascenseur_panel_state, "");
    InitReadArray(init, "m_ascenseur_panel_state_kf", m_ascenseur_panel_state_kf, "");
}

void w3_elevator_landing::OnActivate()
{
    // The level is loaded first because the choice between cabin present and cabin absent below
    // depends on it.
    VariableGetValue(m_elevator_state_variable, m_elevator_state);
    ConnectCursorClick(*this, m_callbutton_panel, &w3_elevator_landing::OnCallButtonClick, w3::kCursorButton);
    // Both cabin videos are started together, so the end of the first one stands for the pair and
    // the handler runs once.
    Connect(VideoGetSignalLastFrame(m_ascenseur_panel_state[0]), this, &w3_elevator_landing::OnCabinVideoEnd, 0);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w3_elevator_landing::OnEndOfLookAt, 0);
    PanelSetState(m_callbutton_panel, m_callbutton_panel_state);
    if (CabinHere()) {
        // A cabin that is already here is shown through its key frame at once, with no video
        // played and its hotspot left alone.
        for (uint32_t k = 0; k < 2; ++k)
            PanelSetStateWithKeyFrame(m_ascenseur_panel[k], m_ascenseur_panel_state[k], m_ascenseur_panel_state_kf[k]);
    } else {
        // Shut until OnCabinVideoEnd, so nobody can step into a cabin that has not arrived.
        HotspotEnable(CabinHotspot(), false);
    }
}

void w3_elevator_landing::OnDesactivate()
{
    // A level changed during the visit lives only in the member until this write.
    VariableSetValue(m_elevator_state_variable, m_elevator_state);
    m_lookAt.Clear();
}

void w3_elevator_landing::SetCabinsToVideos()
{
    for (uint32_t k = 0; k < 2; ++k)
        PanelSetState(m_ascenseur_panel[k], m_ascenseur_panel_state[k]);
}

void w3_elevator_landing::OnCallButtonClick(tavik::Resource*, bool& handled, bool& stop)
{
    // A press still playing swallows the click unhandled.
    if (VideoIsPlaying(m_callbutton_panel_state))
        return;
    TakeClick(handled, stop);
    PlayHandAction(w3::kActionButton);
    VideoPlay(m_callbutton_panel_state);
    // With the cabin here the press only moves the button and plays the second sound; no look-at
    // starts and the level stays as it is.
    if (CabinHere()) {
        SoundPlayOver(m_callbutton_sound[1]);
        return;
    }
    // The two landings differ in when the cabin panels switch to their videos. The zone 5 landing
    // switches them at the click, centres the cursor and then turns to yaw 36, pitch 45.5. The
    // zone 1 landing turns to yaw 182.2, pitch -40.7 first and switches them in OnEndOfLookAt.
    if (m_traits.cabinsAtClick) {
        SetCabinsToVideos();
        ShowHandInMode(false, m_traits.lookMode);
        CursorMoveToCenter(kCentreSpeed);
        m_lookAt.Start(m_traits.lookAt, m_traits.yaw, m_traits.pitch, m_traits.speed);
        SoundPlayOver(m_callbutton_sound[0]);
        return;
    }
    SoundPlayOver(m_callbutton_sound[0]);
    ShowHandInMode(false, m_traits.lookMode);
    m_lookAt.Start(m_traits.lookAt, m_traits.yaw, m_traits.pitch, m_traits.speed);
}

void w3_elevator_landing::OnEndOfLookAt(const oxa::BasicString& name)
{
    // The signal is not tied to one look-at, so the name decides whether the one that ended was
    // started here. Any other leaves hand, mode and level untouched.
    if (!m_lookAt.TakeEnd(name))
        return;
    ShowHandInMode(true, AiUserControls::GAME_MODE_FREE_LOOK);
    // Panels not switched at the click need their states now, before the loop below plays the
    // videos.
    if (!m_traits.cabinsAtClick)
        SetCabinsToVideos();
    for (uint32_t k = 0; k < 2; ++k)
        VideoPlay(m_ascenseur_panel_state[k]);
    // The level changes when the videos start, not when they end, so leaving the node halfway
    // still stores the cabin as being at this landing.
    m_elevator_state = m_traits.hereLevel;
}

void w3_elevator_landing::OnCabinVideoEnd(tavik::Resource*) { HotspotEnable(CabinHotspot(), true); }

const w3_elevator_landing::Traits w3_z01_n190::kTraits = {
    .hereLevel = 2,
    .lookAt = "LookAtElevator",
    .yaw = 182.2f,
    .pitch = -40.7f,
    .speed = 2.5f,
    .lookMode = AiUserControls::GAME_MODE_LOOK_AT,
    .cabinsAtClick = false,
};

Ai* w3_z01_n190::Create() { return CreateLogic<w3_z01_n190>(); }

void w3_z01_n190::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_elevator_state_variable", m_elevator_state_variable, ResPtr(""));
    ReadCommonMembers(init);
    init.ReadMember("m_h_to_w3_z01_n200", m_h_to_w3_z01_n200, ResPtr(""));
    InitReadArray(init, "m_callbutton_sound", m_callbutton_sound, kSoundFolder);
}

const w3_elevator_landing::Traits w3_z05_n020::kTraits = {
    .hereLevel = 0,
    .lookAt = "lookAt_elevator",
    .yaw = 36.0f,
    .pitch = 45.5f,
    .speed = 0.7f,
    .lookMode = AiUserControls::GAME_MODE_SCREEN_FIXED,
    .cabinsAtClick = true,
};

Ai* w3_z05_n020::Create() { return CreateLogic<w3_z05_n020>(); }

void w3_z05_n020::OnLoadInitStruct(InitStruct& init)
{
    ReadCommonMembers(init);
    init.ReadMember("m_h_to_w3_z05_n010", m_h_to_w3_z05_n010, ResPtr(""));
    init.ReadMember("m_elevator_state_variable", m_elevator_state_variable, ResPtr(""));
    // The frame of the first cabin video on which OnActivate places the marker, 13 unless the data
    // gives another.
    init.ReadMember("m_frame_video2", m_frame_video2, 13u);
    InitReadArray(init, "m_callbutton_sound", m_callbutton_sound, kSoundFolder);
}

void w3_z05_n020::OnActivate()
{
    // The handler is connected before the marker exists, so no marker can pass unheard.
    Connect(VideoGetSignalMarker(m_ascenseur_panel_state[0]), this, &w3_z05_n020::OnCabinVideoMarker, 0);
    w3_elevator_landing::OnActivate();
    // An activation again replaces the marker rather than adding a second.
    m_markers.Clear();
    m_markers.Add(m_ascenseur_panel_state[0], m_frame_video2, kBottomMarker, true);
}

void w3_z05_n020::OnDesactivate()
{
    w3_elevator_landing::OnDesactivate();
    m_markers.Clear();
}

// The marker is for the rest of the scene to hear; the landing does nothing
// with it.
void w3_z05_n020::OnCabinVideoMarker(tavik::Resource*, tavik::VideoMarker*) {}

// --- The bottom of the zone-1 shaft.

Ai* w3_z01_n080::Create() { return CreateLogic<w3_z01_n080>(); }

void w3_z01_n080::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_vantrel_selecteur_position_variable", m_vantrel_selecteur_position_variable, ResPtr(""));
    init.ReadMember("m_elevator_blocked_up_variable", m_elevator_blocked_up_variable, ResPtr(""));
    init.ReadMember("m_vantrel_velth_broken_variable", m_vantrel_velth_broken_variable, ResPtr(""));
    init.ReadMember("m_callbutton_panel", m_callbutton_panel, ResPtr(""));
    init.ReadMember("m_callbutton_panel_state", m_callbutton_panel_state, ResPtr(""));
    InitReadArray(init, "m_ascenseur_panel", m_ascenseur_panel, "");
    InitReadArray(init, "m_ascenseur_panel_state", m_ascenseur_panel_state, "");
    init.ReadMember("m_h_to_w3_z01_n250", m_h_to_w3_z01_n250, ResPtr(""));
    init.ReadMember("m_h_to_w3_z01_n081", m_h_to_w3_z01_n081, ResPtr(""));
    init.ReadMember("m_elevatorBlocked_sound", m_elevatorBlocked_sound, ResPtr("shared.sound.SFX_CV_Asc_Shake"));
    init.ReadMember("m_elevatorAscCourrant_sound", m_elevatorAscCourrant_sound,
                    ResPtr("shared.sound.SFX_CV_boutton_asc_courrant"));
    init.ReadMember("m_elevatorDefect_sound", m_elevatorDefect_sound,
                    ResPtr("shared.sound.w3_z01_n080_callbutton_push_defectueux"));
}

// Both ways are shut while the cabin video plays; otherwise exactly one is open, chosen by the
// blocked flag. After a successful call the flag is true and the video runs, so both are off; once
// the video ends, the way to w3_z01_n250 opens and the one to w3_z01_n081 stays shut.
void w3_z01_n080::UpdateExitHotspots()
{
    const bool rising = VideoIsPlaying(m_ascenseur_panel_state[0][0]);
    HotspotEnable(m_h_to_w3_z01_n250, !rising && m_elevator_blocked_up);
    HotspotEnable(m_h_to_w3_z01_n081, !rising && !m_elevator_blocked_up);
}

void w3_z01_n080::OnActivate()
{
    ConnectCursorClick(*this, m_callbutton_panel, &w3_z01_n080::OnCallButtonClick, w3::kCursorButton);
    Connect(VideoGetSignalLastFrame(m_ascenseur_panel_state[0][0]), this, &w3_z01_n080::OnCabinVideoEnd, 0);
    PanelSetState(m_callbutton_panel, m_callbutton_panel_state);
    VariableGetValue(m_vantrel_selecteur_position_variable, m_selecteur_position);
    VariableGetValue(m_elevator_blocked_up_variable, m_elevator_blocked_up);
    VariableGetValue(m_vantrel_velth_broken_variable, m_velth_broken);
    // State 1 of each panel shows the elevator already up, for a return after the call; state 0 is
    // the video of it rising.
    if (m_elevator_blocked_up) {
        for (uint32_t k = 0; k < kPanels; ++k)
            PanelSetState(m_ascenseur_panel[k], m_ascenseur_panel_state[k][1]);
    }
    UpdateExitHotspots();
}

void w3_z01_n080::OnCallButtonClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w3::kActionButton);
    VideoPlay(m_callbutton_panel_state);
    SoundPlayOver(m_elevatorAscCourrant_sound);
    // The elevator rises once, and only with the selector variable false and the broken variable
    // true. If the broken variable is false, the two failure sounds play instead. In the remaining
    // cases, such as a press when it is already up, only the button video, the hand and the first
    // sound respond.
    if (!m_selecteur_position && !m_elevator_blocked_up && m_velth_broken) {
        m_elevator_blocked_up = true;
        for (uint32_t k = 0; k < kPanels; ++k) {
            PanelSetState(m_ascenseur_panel[k], m_ascenseur_panel_state[k][0]);
            VideoPlay(m_ascenseur_panel_state[k][0]);
        }
        // After the videos have started, so that both ways stay shut until
        // the elevator is up.
        UpdateExitHotspots();
    } else if (!m_velth_broken) {
        SoundPlayOver(m_elevatorBlocked_sound);
        SoundPlayOver(m_elevatorDefect_sound);
    }
}

void w3_z01_n080::OnCabinVideoEnd(tavik::Resource*) { UpdateExitHotspots(); }

// Of the three variables read on activation, only this one is changed by the node, so only this
// one is written back.
void w3_z01_n080::OnDesactivate() { VariableSetValue(m_elevator_blocked_up_variable, m_elevator_blocked_up); }

// --- The zone-1 shaft and cabin.

Ai* w3_z01_n100::Create() { return CreateLogic<w3_z01_n100>(); }

void w3_z01_n100::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_ascenseur_panel", m_ascenseur_panel, ResPtr(""));
    init.ReadMember("m_ascenseur_panel_video_static", m_ascenseur_panel_video_static, ResPtr(""));
    init.ReadMember("m_global_elevator_state", m_global_elevator_state, ResPtr(""));
}

void w3_z01_n100::OnActivate()
{
    // Starting from 0 means the panel changes only if the variable really yields 2; any other
    // level leaves it as the scene set it.
    uint8_t state = 0;
    VariableGetValue(m_global_elevator_state, state);
    if (state == 2)
        PanelSetState(m_ascenseur_panel, m_ascenseur_panel_video_static);
}

Ai* w3_z01_n200::Create() { return CreateLogic<w3_z01_n200>(); }

void w3_z01_n200::OnActivate()
{
    w3_ascenseur::OnActivate();
    // Runs after the base activation, so this limit on the lever's travel is the last word on the
    // rail's range.
    CursorRailSetRange(m_asccontrole_rail, 0.0f, kLeverReach);
}

} // namespace ai
