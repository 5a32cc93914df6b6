/*
 * Plays one panorama node as a saved state machine: it shows videos on panels, steers the camera
 * and decides when the player may look round, click or leave. ApplyState enters the saved state;
 * from there the ends of videos, video markers, named look-ats, the camera watch and the reaction
 * timer move it on, all working on m_state. SetState writes that state to its variable at once, so
 * leaving the node keeps the progress. The node also lends a panning object to the sound device
 * and has to take it back before freeing it.
 */
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_all/w5_z02_n030.h>

#include "../core/UserControls.h"

#include <ozm_ai_all/SoundDevice.h>

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/SavedValue.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/ContextServices.h>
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

#include <ozm_snd/VirtualPanning.h>

#include <ozm_tavik/VideoMarker.h>

#include <cmath>
#include <cstring>

namespace ai {

namespace {

// ResPause stores "none" here, and OnActivate takes that value as the sign of a resumed game
// rather than an arrival from another node.
constexpr const char* kLastNode = "global.state.game.last_node";
constexpr const char* kCanOpenToSubnode = "global.state.game.can_open_to_subnode";
constexpr const char* kPersonality = "global.state.personality_test.player_personality_w5_z02_n030_DoneSoundPuzzle";
constexpr float kReferencePitch = 2.8f;
constexpr float kReferenceYaw = 334.2f;
constexpr float kPitchTolerance = 35.0f;
constexpr float kYawTolerance = 40.0f;
constexpr float kIntroYaw = 77.4f;


// The exits of hotspots 0 to 2, in world 5, zone 2.
constexpr uint32_t kExitNodes[3] = {130, 140, 50};

// A null marker matches nothing. The comparison stops at kMaxNameLength, so a name that fills the
// whole field without a terminator is not read past that length.
bool NameIs(const tavik::VideoMarker* marker, const char* name)
{
    return marker && std::strncmp(marker->m_Name, name, tavik::VideoMarker::kMaxNameLength) == 0;
}

} // namespace

w5_z02_n030::w5_z02_n030() = default;

// The panning object goes with the node; the markers take themselves off
// their videos.
w5_z02_n030::~w5_z02_n030() = default;

// The panels are separate members in the init data but one array here: entry i of m_oderinPanel is
// the panel that ShowPanel knows as i + 1.
void w5_z02_n030::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_firstTimeInNode", m_firstTimeInNode, ResPtr());
    init.ReadMember("m_soundPuzzleEnable", m_soundPuzzleEnable, ResPtr());
    init.ReadMember("m_soundPuzzleCompleted", m_soundPuzzleCompleted, ResPtr());
    init.ReadMember("m_statusVariable", m_statusVariable, ResPtr());
    InitReadArray(init, "m_hotspots", m_hotspots, "");
    init.ReadMember("m_oderinPanel", m_oderinPanel[0], ResPtr());
    init.ReadMember("m_oderinPanel2", m_oderinPanel[1], ResPtr());
    init.ReadMember("m_oderinPanel3", m_oderinPanel[2], ResPtr());
    init.ReadMember("m_oderinPanel4", m_oderinPanel[3], ResPtr());
    init.ReadMember("m_oderinVideoIntro", m_oderinVideoIntro, ResPtr());
    init.ReadMember("m_explosion", m_explosion, ResPtr());
    InitReadArray(init, "m_oderinVideos", m_oderinVideos, "");
    init.ReadMember("m_soundDeviceRes", m_soundDeviceRes, ResPtr());
    init.ReadMember("m_soundDevice_volumeMultiplier", m_soundDevice_volumeMultiplier, 1.0f);
    init.ReadMember("m_soundDevice_panDelta", m_soundDevice_panDelta, 64.0f);
    init.ReadMember("m_soundDevice_panNoAngle", m_soundDevice_panNoAngle, 0.0f);
    init.ReadMember("m_soundDevice_volNoAttenuationAngle", m_soundDevice_volNoAttenuationAngle, 0.0f);
    init.ReadMember("m_soundDevice_volFadeAngle", m_soundDevice_volFadeAngle, 0.0f);
    init.ReadMember("m_soundDevice_volAttenuationMax", m_soundDevice_volAttenuationMax, 0.0f);
    InitReadArray(init, "m_signalFrontPannels", m_signalFrontPannels, "");
    InitReadArray(init, "m_signalFrontPannelsState", m_signalFrontPannelsState, "");
    InitReadArray(init, "m_signalBackPannels", m_signalBackPannels, "");
    InitReadArray(init, "m_signalBackPannelsState", m_signalBackPannelsState, "");
    init.ReadMember("m_sliderPannel", m_sliderPannel, ResPtr());
    init.ReadMember("m_sliderVideo", m_sliderVideo, ResPtr());
    init.ReadMember("m_sliderRail", m_sliderRail, ResPtr());
    init.ReadMember("m_sliderPositionVariable", m_sliderPositionVariable, ResPtr());
    init.ReadMember("m_sliderShutdownPosition", m_sliderShutdownPosition, 0.5f);
    init.ReadMember("m_sliderShutdownSpeed", m_sliderShutdownSpeed, 1.0f);
    init.ReadMember("m_inactivityReactionTime", m_inactivityReactionTime, 10000u);
    init.ReadMember("m_lookAtSpeedFactor", m_lookAtSpeedFactor, 0.5f);
    init.ReadMember("m_liveActionMinPitch", m_liveActionMinPitch, 30.0f);
    init.ReadMember("m_explosionMarker", m_explosionMarker, 135u);
    init.ReadMember("m_explosionCompletedMarker", m_explosionCompletedMarker, 232u);
    init.ReadMember("m_lookAtTiroirMarker", m_lookAtTiroirMarker, 1200u);
    init.ReadMember("m_introLookAtMarker", m_introLookAtMarker, 2220u);
    init.ReadMember("m_promptLookAtMarker", m_promptLookAtMarker, 258u);
    init.ReadMember("m_disableSFX", m_disableSFX, ResPtr());
    init.ReadMember("m_offSFX", m_offSFX, ResPtr());
    init.ReadMember("m_lookAtTiroirPitch", m_lookAtTiroirPitch, -11.0f);
    init.ReadMember("m_lookAtTiroirYaw", m_lookAtTiroirYaw, 202.0f);
    init.ReadMember("m_lookAtTiroirspeed", m_lookAtTiroirspeed, 0.6f);
    init.ReadMember("m_introWaitTime", m_introWaitTime, 2000u);
}

// Gives a - b in degrees, above -180 and up to 180. fmod keeps the sign of its first argument and
// stays inside one turn, so a single correction is enough: 350 against 10 gives 340, then -20, and
// 10 against 350 gives -340, then 20.
float w5_z02_n030::YawDifference(float a, float b)
{
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d <= -180.0f)
        d += 360.0f;
    return d;
}

// Maps a position from 0 to 1 to a frame number of at least 1. With 101 frames, 0.5 gives 50 and 1
// gives 100, while 0 would give frame 0 and is raised to 1.
uint32_t w5_z02_n030::SliderFrame(uint32_t lastFrame, float position)
{
    // A value that is not a number differs from itself. It counts as 0, since converting it to an
    // integer further down would be undefined.
    const float x = position == position ? std::fmin(std::fmax(position, 0.0f), 1.0f) : 0.0f;
    // Also covers a video with 0 frames, where lastFrame - 1 would wrap round to the largest
    // uint32_t.
    if (lastFrame <= 1)
        return 1;
    const uint32_t frame = static_cast<uint32_t>(static_cast<float>(lastFrame - 1) * x);
    return frame < 1 ? 1 : frame;
}

void w5_z02_n030::OnActivate()
{
    oxa::BasicString lastNode;
    VariableGetValue(ResPtr(kLastNode), lastNode);
    if (lastNode == "none")
        m_justResumed = true;
    for (uint32_t i = 0; i < 2; ++i) {
        PanelSetState(m_signalFrontPannels[i], m_signalFrontPannelsState[i]);
        PanelSetState(m_signalBackPannels[i], m_signalBackPannelsState[i]);
    }
    // Taken before this activation sets the live-action limit, because the camera gets this value
    // back at the end of videos and look-ats.
    m_minPitch = CameraGetMinPitch();

    m_soundDevice = FindLogic<SoundDevice>(m_soundDeviceRes, "SoundDevice");
    const float yaw = (PanelGetYaw(m_signalBackPannels[0]) + PanelGetYaw(m_signalBackPannels[1])) * 0.5f;
    m_panning = std::make_unique<snd::VirtualPanning>(yaw, m_soundDevice_panDelta, m_soundDevice_panNoAngle,
                                                      m_soundDevice_volNoAttenuationAngle, m_soundDevice_volFadeAngle,
                                                      m_soundDevice_volAttenuationMax);

    // A saved position outside [0, 1] or not a number would show no frame of
    // the video.
    float slider = 0.0f;
    VariableGetValue(m_sliderPositionVariable, slider);
    PanelSetState(m_sliderPannel, m_sliderVideo);
    VideoGoto(m_sliderVideo, SliderFrame(VideoGetLastFrame(m_sliderVideo), slider));

    // Entry 0 has no end handler; its marker leads on through LookAtOther instead. The index is
    // passed along, but OnVideoEnd decides by m_state alone.
    for (uint32_t i = 1; i < 6; ++i)
        ConnectWithUserData(VideoGetSignalLastFrame(m_oderinVideos[i]), this, &w5_z02_n030::OnVideoEnd, i);
    Connect(m_reactionTimer, this, &w5_z02_n030::OnReactionTimer);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w5_z02_n030::OnLookAtEnd);
    // Connected and then disabled at once, so that WatchCamera and OnCameraWatch need only switch
    // the connection on and off.
    Connect(EngineGetSignalDoFrame(), this, &w5_z02_n030::OnCameraWatch, 5);
    DisableConnection(EngineGetSignalDoFrame(), this, &w5_z02_n030::OnCameraWatch);
    m_applyState.Arm<&w5_z02_n030::ApplyState>(*this, 5);
    Connect(m_introTimer, this, &w5_z02_n030::OnIntroTimer);
    // These three hotspots react to the cursor, one for each entry of kExitNodes. Entry 3 is left
    // out because it serves LookAtOther as a camera target.
    for (uint32_t i = 0; i < 3; ++i) {
        ConnectWithUserData(GeometryGetSignalCursorEnter(m_hotspots[i]), this, &w5_z02_n030::OnHotspotEnter, i);
        ConnectWithUserData(GeometryGetSignalCursorLeave(m_hotspots[i]), this, &w5_z02_n030::OnHotspotLeave, i);
        ConnectWithUserData(GeometryGetSignalCursorClick(m_hotspots[i]), this, &w5_z02_n030::OnHotspotClick, i, 5);
    }
    for (ResPtr& hotspot : m_hotspots)
        HotspotEnable(hotspot, false);

    // Cleared first so that markers from an earlier activation are not added twice. Entries 0 and
    // 1 share one marker name, which is enough because OnMarker goes by the index for them.
    m_markers.Clear();
    m_markers.Add(m_oderinVideos[2], m_explosionMarker, "explosion_on_failed", true);
    m_markers.Add(m_oderinVideos[3], m_explosionCompletedMarker, "explosion_on_completed", true);
    m_markers.Add(m_oderinVideos[4], m_lookAtTiroirMarker, "lookAtTiroir", true);
    m_markers.Add(m_oderinVideos[0], m_introLookAtMarker, "lookAtIntro", true);
    m_markers.Add(m_oderinVideos[1], m_promptLookAtMarker, "lookAtIntro", true);
    for (uint32_t i : {2u, 3u, 4u, 0u, 1u})
        ConnectWithUserData(VideoGetSignalMarker(m_oderinVideos[i]), this, &w5_z02_n030::OnMarker, i);

    VariableGetValue(ResPtr(kPersonality), m_personality);

    // Last, once nothing above can fail: an activation that fails is never
    // deactivated, and the device would keep the panning this object frees.
    if (m_soundDevice) {
        m_soundDevice->SetDisplays(m_signalBackPannelsState[0], m_signalBackPannelsState[1]);
        m_soundDevice->SetPanning(m_panning.get(), m_soundDevice_volumeMultiplier);
    }
}

void w5_z02_n030::OnDesactivate()
{
    if (m_soundDevice) {
        m_soundDevice->ClearDisplays();
        m_soundDevice->SetPanning(nullptr, 1.0f);
    }
    // Freed only after the device has been given nullptr, since the device was handed a raw
    // pointer to this object.
    m_panning.reset();
    DisableConnection(m_reactionTimer, this, &w5_z02_n030::OnReactionTimer);
    VariableSetValue(m_firstTimeInNode, false);
    VariableSetValue(m_statusVariable, m_state);
    m_markers.Clear();
    VariableSetValue(ResPtr(kPersonality), m_personality);
}

void w5_z02_n030::ResPause()
{
    Ai::ResPause();
    // Set before the save point is updated, so that the update finds it in place and the next
    // activation can recognise the resumed game.
    VariableSetValue(ResPtr(kLastNode), oxa::BasicString("none"));
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

void w5_z02_n030::ResResume()
{
    Ai::ResResume();
    if (m_soundDevice)
        m_soundDevice->SetPanning(m_panning.get(), m_soundDevice_volumeMultiplier);
    // Makes OnCameraWatch skip the next frame it handles instead of judging the camera on it.
    m_justResumed = true;
}

void w5_z02_n030::SetState(uint32_t state)
{
    m_state = state;
    VariableSetValue(m_statusVariable, m_state);
}

void w5_z02_n030::SetMode(uint32_t mode) { all::SetGameMode(mode); }

// Turns the hotspots and the hand on or off and picks the matching look mode. With free false the
// mode is static whatever enable says; with free true it is free look, in the variant without
// contextual actions when enable is false.
void w5_z02_n030::HotspotSwitch(bool enable, bool free)
{
    m_hotspotsEnabled = enable;
    // Reads m_state, so a caller that also changes the state has to call SetState first.
    VariableSetValue(ResPtr(kCanOpenToSubnode), enable && m_state == STATE_OVER);
    for (ResPtr& hotspot : m_hotspots)
        HotspotEnable(hotspot, enable);
    if (AiUserControls* const controls = all::UserControls()) {
        controls->ShowHand(enable, false);
        if (enable)
            controls->WakeUp();
    }
    SetMode(free ? (enable ? AiUserControls::GAME_MODE_FREE_LOOK : AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL) : AiUserControls::GAME_MODE_STATIC);
}

// panel runs from 1 to 4; a 0 would wrap in panel - 1 and index outside the array. Exactly one
// panel is left visible, and the focus begun here is ended in OnVideoEnd.
void w5_z02_n030::ShowPanel(uint32_t panel, ResPtr& video)
{
    for (uint32_t i = 0; i < 4; ++i)
        GeometrySetVisibility(m_oderinPanel[i], i + 1 == panel);
    ResPtr& shown = m_oderinPanel[panel - 1];
    AfxDepthOfFieldModifyFocusBegin(shown);
    PanelSetState(shown, video);
    VideoPlay(video);
}

// Runs at the end of the explosion and again when a saved later state is entered, so it sets fixed
// values that can be repeated without changing the outcome.
void w5_z02_n030::SwitchOff()
{
    if (m_soundDevice) {
        m_soundDevice->SetPowerRemoved(true);
        m_soundDevice->SetForceFlatLines(true);
    }
    CursorRailMoveTo(m_sliderRail, m_sliderShutdownPosition, m_sliderShutdownSpeed);
    // The final position is stored at once, without waiting for the rail to arrive, so that
    // leaving during the move keeps it.
    VariableSetValue(m_sliderPositionVariable, m_sliderShutdownPosition);
    VariableSetValue(m_soundPuzzleEnable, false);
}

// Called from OnVideoEnd alone. ApplyState restores the later states with SwitchOff and not with
// this, so values changed since the explosion are kept.
void w5_z02_n030::ResetPowerPuzzle()
{
    struct Row {
        const char* variable;
        bool value;
    };
    static constexpr Row kRows[] = {{"global.state.power_puzzle.clap1_open", true},
                                    {"global.state.power_puzzle.clap2_open", true},
                                    {"global.state.power_puzzle.row1_on", true},
                                    {"global.state.power_puzzle.row2_on", false},
                                    {"global.state.power_puzzle.row3_on", false},
                                    {"global.state.power_puzzle.row4_on", false},
                                    {"global.state.power_puzzle.row5_on", true},
                                    {"global.state.power_puzzle.row6_on", false},
                                    {"global.state.welkmoor_general.electricity_on", false}};
    for (const Row& row : kRows)
        VariableSetValue(ResPtr(row.variable), row.value);
}

// Uses the yaw of the second panel, the one on which ShowPanel(2, ...) plays the explosion videos.
void w5_z02_n030::LookAtExplosion()
{
    OrientationLookAt("Explosion", PanelGetYaw(m_oderinPanel[1]), m_liveActionMinPitch, m_lookAtSpeedFactor, nullptr);
}

void w5_z02_n030::LookAtOther() { OrientationLookAt("other", m_hotspots[3], m_lookAtSpeedFactor, nullptr); }

// Takes one step towards the explosion: LOOK_AROUND goes to PROMPT, and PROMPT goes to EXPLOSION.
// In other states it stops the timer, changes nothing else and returns false, so a late trigger
// does not restart a video.
bool w5_z02_n030::Advance()
{
    m_reactionTimer.Stop();
    if (m_state == STATE_LOOK_AROUND) {
        SetState(STATE_PROMPT);
        HotspotSwitch(false, true);
        ShowPanel(2, m_oderinVideos[1]);
        return true;
    }
    if (m_state == STATE_PROMPT) {
        SetState(STATE_EXPLOSION);
        // Its duration is not needed: the look-at that follows takes over.
        CursorMoveToCenter(5.0f);
        HotspotSwitch(false, false);
        ShowPanel(2, m_oderinVideos[2]);
        LookAtExplosion();
        return true;
    }
    return false;
}

// Stop and Reset come first, so that a timer already under way counts the full
// m_inactivityReactionTime again.
void w5_z02_n030::RestartReactionTimer()
{
    m_reactionTimer.Stop();
    m_reactionTimer.Reset();
    m_reactionTimer.SetTick(m_inactivityReactionTime);
    m_reactionTimer.Start();
}

void w5_z02_n030::WatchCamera()
{
    m_referencePitch = kReferencePitch;
    m_referenceYaw = kReferenceYaw;
    EnableConnection(EngineGetSignalDoFrame(), this, &w5_z02_n030::OnCameraWatch);
}

void w5_z02_n030::StartBlocks()
{
    CommandBlockStart(m_explosion);
    CommandBlockStart(m_disableSFX);
    CommandBlockStart(m_offSFX);
}

void w5_z02_n030::OnCameraWatch(uint32_t, uint32_t)
{
    if (m_justResumed) {
        // The camera of a restored game may still be settling.
        m_justResumed = false;
        return;
    }
    // Yaws are compared the short way round: 0.5° lies 26.3° from 334.2°.
    const bool away = std::fabs(CameraGetPitch() - m_referencePitch) > kPitchTolerance ||
                      std::fabs(YawDifference(CameraGetYaw(), m_referenceYaw)) > kYawTolerance;
    if (!away)
        return;
    // One trigger is enough. Left on, the watch would find the camera still away on the next frame
    // and call Advance again, stepping straight from PROMPT to EXPLOSION.
    DisableConnection(EngineGetSignalDoFrame(), this, &w5_z02_n030::OnCameraWatch);
    HotspotSwitch(false, false);
    Advance();
}

void w5_z02_n030::OnReactionTimer(Timer&)
{
    // The timer got there first, so the watch is stopped before the camera movement of the next
    // step can set it off.
    DisableConnection(EngineGetSignalDoFrame(), this, &w5_z02_n030::OnCameraWatch);
    Advance();
}

void w5_z02_n030::OnIntroTimer(Timer& timer)
{
    timer.Stop();
    timer.Reset();
    SetMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
}

void w5_z02_n030::OnLookAtEnd(const oxa::BasicString& name)
{
    if (name == "freelook") {
        // During the introduction the player gets free look only once m_introWaitTime has run out;
        // in later states it comes at once.
        if (m_state == STATE_INTRODUCTION) {
            m_introTimer.SetTick(m_introWaitTime);
            m_introTimer.Start();
        } else {
            SetMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
        }
        CameraSetMinPitch(m_liveActionMinPitch);
    } else if (name == "other") {
        const uint32_t state = m_state;
        // Coming from INTRODUCTION no reaction timer is started, so turning the camera away is
        // what leads on. From LOOK_AROUND or PROMPT, doing nothing for m_inactivityReactionTime
        // has the same effect.
        if (state == STATE_INTRODUCTION) {
            SetState(STATE_LOOK_AROUND);
            HotspotSwitch(true, true);
        } else if (state == STATE_LOOK_AROUND || state == STATE_PROMPT) {
            if (state == STATE_LOOK_AROUND)
                SetState(STATE_PROMPT);
            HotspotSwitch(true, true);
            RestartReactionTimer();
        }
        if (state == STATE_INTRODUCTION || state == STATE_LOOK_AROUND || state == STATE_PROMPT)
            WatchCamera();
        // Takes back the live-action limit that the end of a "freelook" look-at sets.
        CameraSetMinPitch(m_minPitch);
        SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    } else if (name == "tiroir") {
        ShowPanel(3, m_oderinVideos[5]);
        HotspotSwitch(false, false);
        OrientationLookAt("freelook", PanelGetYaw(m_oderinPanel[2]) + 15.0f, m_liveActionMinPitch + 5.0f,
                          m_lookAtSpeedFactor, nullptr);
    } else if (name == "explos") {
        HotspotSwitch(false, true);
    }
}

void w5_z02_n030::OnMarker(tavik::Resource*, tavik::VideoMarker* marker, uint32_t index)
{
    // Only the explosion's videos tell their markers apart by name.
    switch (index) {
    case 2:
    case 3:
        if (NameIs(marker, "explosion_on_failed") || NameIs(marker, "explosion_on_completed"))
            StartBlocks();
        break;
    case 4:
        OrientationLookAt("tiroir", m_lookAtTiroirYaw, m_lookAtTiroirPitch, m_lookAtTiroirspeed, nullptr);
        CameraSetMinPitch(m_minPitch);
        break;
    default:
        // Control is taken away before the turn starts; OnLookAtEnd gives it back when "other" is
        // reached.
        SetMode(AiUserControls::GAME_MODE_STATIC);
        LookAtOther();
        break;
    }
}

// Which video ended does not matter, only the state does. The closing part takes three ends: the
// one in EXPLOSION or SOLVED_ENDING leads to SWITCHED_OFF, the next one to OVER, and the one after
// that hands control back.
void w5_z02_n030::OnVideoEnd(tavik::Resource*, uint32_t)
{
    CameraSetMinPitch(m_minPitch);
    AfxDepthOfFieldModifyFocusEnd();
    switch (m_state) {
    case 1:
    case STATE_PROMPT:
        LookAtOther();
        break;
    case STATE_EXPLOSION:
    case STATE_SOLVED_ENDING:
        SwitchOff();
        ResetPowerPuzzle();
        ShowPanel(4, m_oderinVideos[4]);
        CameraSetMinPitch(m_liveActionMinPitch);
        SetState(STATE_SWITCHED_OFF);
        break;
    case STATE_SWITCHED_OFF:
        SetState(STATE_OVER);
        VariableSetValue(m_soundPuzzleCompleted, true);
        break;
    case STATE_OVER:
        SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
        // m_state is already OVER here, so this call also sets the kCanOpenToSubnode variable to
        // true.
        HotspotSwitch(true, true);
        ZipEnableAllNodes(5, true);
        break;
    default:
        break;
    }
}

void w5_z02_n030::OnHotspotEnter(tavik::Resource* hotspot, uint32_t)
{
    // The range test relies on the numeric order of the states, so a new state placed between
    // these two falls inside it. OnHotspotLeave has to keep the same range.
    if (m_state >= STATE_EXPLOSION && m_state <= STATE_SWITCHED_OFF)
        if (AiUserControls* const controls = all::UserControls())
            controls->ContextualEnter(hotspot);
}

void w5_z02_n030::OnHotspotLeave(tavik::Resource* hotspot, uint32_t)
{
    if (m_state >= STATE_EXPLOSION && m_state <= STATE_SWITCHED_OFF)
        if (AiUserControls* const controls = all::UserControls())
            controls->ContextualLeave(hotspot);
}

void w5_z02_n030::OnHotspotClick(tavik::Resource*, bool& handled, bool& stop, uint32_t index)
{
    // With the hotspots off, the click passes on unhandled. With them on it is consumed in every
    // state, though it leads to another node only in OVER.
    if (!m_hotspotsEnabled)
        return;
    handled = true;
    stop = true;
    if (m_state == STATE_OVER && index < 3)
        ContextChange(5, 2, kExitNodes[index]);
}

void w5_z02_n030::ApplyState()
{
    bool completed = false;
    VariableGetValue(m_soundPuzzleCompleted, completed);
    ReadSavedValue(m_statusVariable, m_state, 0u, STATE_OVER, STATE_INTRODUCTION);
    // This node sets the completed variable only after reaching OVER. Finding it set with an
    // earlier state therefore means that the puzzle was finished elsewhere and the solved ending
    // still has to play.
    if (completed) {
        if (m_state == STATE_OVER) {
            SwitchOff();
            HotspotSwitch(true, true);
        } else {
            ShowPanel(2, m_oderinVideos[3]);
            LookAtExplosion();
            SetState(STATE_SOLVED_ENDING);
            // Reaches the global variable later, when OnDesactivate writes it back.
            m_personality = true;
        }
        return;
    }
    // Reached only while the puzzle is not completed. OnVideoEnd switches the zips on again when
    // the last video ends in OVER.
    ZipEnableAllNodes(5, false);
    switch (m_state) {
    case STATE_INTRODUCTION:
        HotspotSwitch(false, false);
        ShowPanel(1, m_oderinVideoIntro);
        OrientationLookAt("freelook", kIntroYaw, m_liveActionMinPitch, m_lookAtSpeedFactor, nullptr);
        break;
    case STATE_LOOK_AROUND:
        // A resumed game carries on waiting for the camera to turn. A return from another node
        // counts as having looked away and goes straight to the prompt.
        if (m_justResumed) {
            HotspotSwitch(true, true);
            WatchCamera();
        } else {
            HotspotSwitch(false, false);
            Advance();
        }
        break;
    case STATE_PROMPT:
        HotspotSwitch(false, false);
        // Moves on to the explosion, so entering the node again in PROMPT does not repeat the
        // prompt.
        Advance();
        break;
    case STATE_EXPLOSION:
    case STATE_SOLVED_ENDING:
    case STATE_SWITCHED_OFF:
        SwitchOff();
        break;
    default:
        break;
    }
}

} // namespace ai
