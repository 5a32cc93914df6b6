/*
 * Runs a scene with two levers, live video panels and an ending reached through a fade to black.
 * Activation picks the death loop, the final state or the normal scene. In the normal scene a
 * look-at opens the levers and starts a timer; a lever dragged to the end of its rail stores its
 * index, saves and plays its videos, while waiting too long plays a reminder. Look-at names, the
 * shared timer and the flags m_fadeOut, m_endingPending and m_endingPlayed carry the ending from
 * step to step, and OnFadeValue acts whenever a fade is complete.
 */
#include <ozm_ai_w4/w4_z06_n210.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_global/AiSndTransition.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <cstring>

namespace ai {

namespace {

constexpr uint32_t kZ06N210FrameLevel = 5;
constexpr uint32_t kWaitAtLevers = 6000;
constexpr uint32_t kWaitOnEnding = 1500;
constexpr float kZ06N210LookAtSpeed = 1.0f;
// A fade counts as complete above this value, so the steps in OnFadeValue do not depend on the
// interpolator reaching exactly 1.0.
constexpr float kFadeTop = 0.99f;
constexpr uint32_t kZ06N210GrabState = 6;
constexpr uint32_t kHandState = 1;
constexpr uint32_t kZ06N210LeverCursorState = 4;
constexpr uint32_t kMenuAfterMask = 0;
constexpr uint32_t kMenuAfterState2 = 7;

// The view over the levers and the panels, and after a lever is pulled.
constexpr float kPanelsYaw = 212.3f;
constexpr float kPanelsPitch = -7.0f;
constexpr float kPulledYaw = 230.3f;
constexpr float kPulledPitch = -17.4f;

constexpr const char* kLookAtControlPanel = "lookat_control_panel";
constexpr const char* kLookAtFull = "lookat_full";
constexpr const char* kLookAtRunners = "lookat_runners";
constexpr const char* kLookAtDead = "lookat_dead";
constexpr const char* kLookAtNoHand = "lookat_no_hand_final";

bool Named(const oxa::BasicString& name, const char* expected) { return std::strcmp(name.c_str(), expected) == 0; }

} // namespace

Ai* w4_z06_n210::Create() { return CreateLogic<w4_z06_n210>(); }

void w4_z06_n210::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_live_panel", m_live_panel, "");
    InitReadArray(init, "m_live_panel_state", m_live_panel_state, "");
    init.ReadMember("m_ending_full_panel", m_ending_full_panel, ResPtr(""));
    InitReadArray(init, "m_ending_full_panel_state", m_ending_full_panel_state, "");
    init.ReadMember("m_live_mask_panel", m_live_mask_panel, ResPtr(""));
    init.ReadMember("m_live_mask_panel_state", m_live_mask_panel_state, ResPtr(""));
    init.ReadMember("m_mask_panel", m_mask_panel, ResPtr(""));
    init.ReadMember("m_mask_panel_state", m_mask_panel_state, ResPtr(""));
    InitReadArray(init, "m_hotSpots", m_hotSpots, "");
    InitReadArray(init, "m_rail_panel", m_rail_panel, "");
    InitReadArray(init, "m_rail_panel_state", m_rail_panel_state, "");
    InitReadArray(init, "m_rail_panel_state_kf", m_rail_panel_state_kf, "");
    InitReadArray(init, "m_rail", m_rail, "");
    InitReadArray(init, "m_hotspotRail", m_hotspotRail, "");
    init.ReadMember("m_timer_total_length", m_timer_total_length, 3000u);
    init.ReadMember("w4_z06_n210_manette_pulled", m_manettePulledVariable, ResPtr(""));
    init.ReadMember("m_firstTimeInNodeVariable", m_firstTimeInNodeVariable, ResPtr(""));
    init.ReadMember("m_ilvanne_deadVariable", m_ilvanne_deadVariable, ResPtr(""));
    init.ReadMember("m_final_puzzle", m_final_puzzle, ResPtr(""));
    init.ReadMember("m_fade_interpolator", m_fade_interpolator, ResPtr(""));
    init.ReadMember("m_black", m_black, ResPtr(""));
    init.ReadMember("m_memory_globe", m_memory_globe, ResPtr(""));
    init.ReadMember("m_memory_globe_i", m_memory_globe_i, ResPtr(""));
}

void w4_z06_n210::SetBulbsLayer()
{
    for (const char* bulb : kBulbNames)
        NevraNodeSetLayerNodeType(ResPtr(bulb), tavik::Node::LAYER_NODE_NONE);
}

void w4_z06_n210::PlayLiveSlot(uint32_t slot)
{
    // Sets the state of each panel before any video starts, so that no panel plays while the other
    // still shows its former state.
    for (uint32_t k = 0; k < kLivePanels; ++k)
        PanelSetState(m_live_panel[k], m_live_panel_state[k][slot]);
    for (uint32_t k = 0; k < kLivePanels; ++k)
        VideoPlay(m_live_panel_state[k][slot]);
}

// Lever 1 before lever 0, as the control panel opens and closes them.
void w4_z06_n210::EnableLevers(bool enable)
{
    GeometryEnable(m_hotspotRail[1], enable);
    GeometryEnable(m_hotspotRail[0], enable);
}

void w4_z06_n210::EnableBarButtons(bool enable)
{
    if (!AiGameInterfaceBar::HasInstance())
        return;
    AiGameInterfaceBar::GetInstance().EnableButton(AiGameInterfaceBar::BUTTON_CAMERA, enable);
    AiGameInterfaceBar::GetInstance().EnableButton(AiGameInterfaceBar::BUTTON_JOURNAL, enable);
}

void w4_z06_n210::OnActivate()
{
    // Set again on each activation, because the ending leaves this same timer at 1500.
    m_waitTimer.SetTick(kWaitAtLevers);
    VariableGetValue(m_firstTimeInNodeVariable, m_firstTimeInNode);
    VariableGetValue(m_ilvanne_deadVariable, m_ilvanneDead);
    uint32_t finalPuzzle = 0;
    VariableGetValue(m_final_puzzle, finalPuzzle);
    if (finalPuzzle == kFinalState2) {
        // The ending outranks the death for this visit; the variable stays.
        m_finalState2 = true;
        m_ilvanneDead = false;
        GeometrySetVisibility(m_memory_globe, false);
    } else {
        m_finalState2 = false;
        GeometrySetVisibility(m_memory_globe, true);
        InterpolatorPlay(m_memory_globe_i);
    }
    if (m_ilvanneDead) {
        PanelSetState(m_live_panel[1], m_live_panel_state[1][SLOT_FINAL]);
        VideoSetLooping(m_live_panel_state[1][SLOT_FINAL], true);
        GeometrySetVisibility(m_live_panel[0], false);
        SetBulbsLayer();
    } else if (m_finalState2) {
        EnableBarButtons(false);
        // Stays in force until OnFadeValue calls the matching End, once the fade to black before
        // the ending is complete.
        AfxDepthOfFieldModifyFocusBegin(m_live_panel[0]);
        PanelSetState(m_live_panel[0], m_live_panel_state[0][SLOT_FINAL]);
        GeometrySetVisibility(m_live_panel[1], false);
        SetBulbsLayer();
    } else {
        EnableBarButtons(false);
        PanelSetState(m_live_panel[0], m_live_panel_state[0][SLOT_OPENING]);
        PanelSetState(m_live_panel[1], m_live_panel_state[1][SLOT_OPENING]);
    }
    GeometrySetVisibility(m_ending_full_panel, false);
    GeometrySetVisibility(m_live_mask_panel, false);

    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z06_n210::OnEndOfLookAt);
    Connect(EngineGetSignalDoFrame(), this, &w4_z06_n210::OnFirstFrame, kZ06N210FrameLevel);
    Connect(VideoGetSignalLastFrame(m_live_panel_state[0][SLOT_LEVER_0]), this, &w4_z06_n210::OnDeathVideoEnd);
    Connect(VideoGetSignalPlay(m_ending_full_panel_state[1]), this, &w4_z06_n210::OnEndingVideoPlay);
    Connect(VideoGetSignalLastFrame(m_live_panel_state[0][SLOT_FINAL]), this, &w4_z06_n210::OnState2VideoEnd);
    Connect(VideoGetSignalLastFrame(m_mask_panel_state), this, &w4_z06_n210::OnMaskVideoEnd);
    Connect(m_waitTimer, this, &w4_z06_n210::OnWaitTimer);
    for (uint32_t k = 0; k < kLevers; ++k) {
        PanelSetState(m_rail_panel[k], m_rail_panel_state[k]);
        ConnectWithUserData(VideoGetSignalLastFrame(m_rail_panel_state[k]), this, &w4_z06_n210::OnRailVideoEnd, k);
        ConnectWithUserData(GeometryGetSignalCursorClick(m_hotspotRail[k]), this, &w4_z06_n210::OnRailCursorClick,
                            k, kZ06N210FrameLevel);
        ConnectHotspot(*this, m_hotspotRail[k], &w4_z06_n210::OnRailHotspotClick, kZ06N210LeverCursorState);
        ConnectWithUserData(CursorGetSignalRailControlPointChanged(m_rail[k]), this, &w4_z06_n210::OnRailMove, k);
        ConnectWithUserData(CursorGetSignalRailReleased(m_rail[k]), this, &w4_z06_n210::OnRailRelease, k);
        ConnectWithUserData(CursorGetSignalRailControlPointAtVertex(m_rail[k]), this, &w4_z06_n210::OnRailVertex, k);
        GeometryEnable(m_hotspotRail[k], false);
        m_railVertex[k] = 0;
        // The upper frame for OnRailMove is one less than the last: 50 gives 49. A last frame of 0
        // stays 0, since the unsigned subtraction would wrap.
        const uint32_t last = VideoGetLastFrame(m_rail_panel_state[k]);
        m_railLastFrame[k] = last > 0 ? last - 1 : 0;
    }
    Connect(InterpolatorGetSignalValueChanged(m_fade_interpolator), this, &w4_z06_n210::OnFadeValue);
    // Only a first visit resets the lever state and shuts these two hotspots, which
    // OnDeathVideoEnd opens again. The lever starts at -1, since 0 is a valid index.
    if (m_firstTimeInNode) {
        HotspotEnable(m_hotSpots[0], false);
        HotspotEnable(m_hotSpots[1], false);
        m_railAtEnd = false;
        m_reminderGiven = false;
        m_pulledLever = -1;
    }
    m_fadeOut = false;
    m_endingPending = false;
    m_endingPlayed = false;
    WidgetSetAlpha(m_black, 0.0f);
}

void w4_z06_n210::OnDesactivate() { VariableSetValue(m_firstTimeInNodeVariable, false); }

void w4_z06_n210::OnFirstFrame(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z06_n210::OnFirstFrame);
    FadeHand(false);
    if (m_finalState2) {
        VideoPlay(m_live_panel_state[0][SLOT_FINAL]);
        OrientationLookAt(kLookAtNoHand, m_live_panel[0], kZ06N210LookAtSpeed, nullptr);
    } else if (m_ilvanneDead) {
        VideoPlay(m_live_panel_state[1][SLOT_FINAL]);
        OrientationLookAt(kLookAtDead, m_live_panel[1], kZ06N210LookAtSpeed, nullptr);
    } else {
        // The keyboard stays off through the scene; OnDeathVideoEnd and CloseIntoMenu turn it on
        // again.
        InputEnableKeyboard(false);
        VideoPlay(m_live_panel_state[0][SLOT_OPENING]);
        VideoPlay(m_live_panel_state[1][SLOT_OPENING]);
        OrientationLookAt(kLookAtNoHand, kPanelsYaw, kPanelsPitch, kZ06N210LookAtSpeed, nullptr);
        VariableSetValue(m_firstTimeInNodeVariable, false);
        TakeSavePoint();
    }
}

void w4_z06_n210::OnEndOfLookAt(const oxa::BasicString& name)
{
    if (Named(name, kLookAtControlPanel)) {
        // The wait starts together with the opening of the levers: a player who grabs none in time
        // gets a reminder.
        m_waitTimer.Start();
        w4::SetGameMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
        FadeHand(true);
        EnableLevers(true);
    } else if (Named(name, kLookAtFull)) {
        FadeHand(false);
        // Has to be set before the timer runs, as OnWaitTimer reads it to tell the ending from a
        // wait at the levers. It also reverses the alpha in OnFadeValue.
        m_fadeOut = true;
        m_waitTimer.SetTick(kWaitOnEnding);
        m_waitTimer.Start();
    } else if (Named(name, kLookAtRunners)) {
        FadeHand(false);
        GeometrySetVisibility(m_live_panel[0], false);
        GeometrySetVisibility(m_live_panel[1], false);
    } else if (Named(name, kLookAtDead)) {
        w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
        FadeHand(true);
    } else if (Named(name, kLookAtNoHand)) {
        FadeHand(false);
    }
}

// Does nothing: the same hotspot also calls OnRailCursorClick, which receives the lever index and
// starts the grab.
void w4_z06_n210::OnRailHotspotClick(tavik::Resource*, bool&, bool&) {}

void w4_z06_n210::OnRailCursorClick(tavik::Resource*, bool& handled, bool& stop, uint32_t lever)
{
    TakeClick(handled, stop);
    if (lever >= kLevers)
        return;
    // The wait stops while the lever is held; OnRailRelease starts it again if the pull was not
    // completed.
    m_waitTimer.Stop();
    ChangeCursorState(kZ06N210GrabState);
    // Back to vertex 0, so that OnRailVertex sees the last vertex as a change on this grab too.
    m_railVertex[lever] = 0;
    CursorRailGrab(m_rail[lever], true);
    VideoGoto(m_rail_panel_state[lever], m_rail_panel_state_kf[lever][0]);
}

void w4_z06_n210::OnRailMove(tavik::Resource*, float position, uint32_t lever)
{
    if (lever < kLevers)
        VideoGoto(m_rail_panel_state[lever], VideoPositionToFrameNumber(1, m_railLastFrame[lever], position));
}

void w4_z06_n210::OnRailVertex(tavik::Resource*, uint32_t vertex, float, uint32_t lever)
{
    if (lever >= kLevers)
        return;
    // Reacts to the arrival at the last vertex and not to repeated signals from it. m_railAtEnd is
    // set before the release, so OnRailRelease finds it true even if it is called from within
    // CursorRailRelease.
    if (vertex != m_railVertex[lever] && RailLeverAtLastVertex(m_rail[lever], vertex)) {
        m_railAtEnd = true;
        CursorRailRelease(m_rail[lever]);
    }
    m_railVertex[lever] = vertex;
}

void w4_z06_n210::OnRailRelease(tavik::Resource*, float position, uint32_t lever)
{
    if (lever >= kLevers)
        return;
    w4::SetGameMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
    ChangeCursorState(kHandState);
    // A lever moved off its start runs its video backwards from the current frame to frame 1, and
    // its hotspot stays shut until OnRailVideoEnd. At 0.0 there is nothing to run back and the
    // hotspot stays open.
    if (position != 0.0f) {
        GeometryEnable(m_hotspotRail[lever], false);
        VideoPlayReverse(m_rail_panel_state[lever], VideoGetCurrentFrame(m_rail_panel_state[lever]), 1);
    }
    if (!m_railAtEnd) {
        m_waitTimer.Start();
        return;
    }
    OrientationLookAt(kLookAtNoHand, kPulledYaw, kPulledPitch, kZ06N210LookAtSpeed, nullptr);
    // Stores the index itself, 0 or 1; the two classes of node 160 branch on the value 0. The
    // variable is set before the save point so that the save is taken with the choice in it.
    m_pulledLever = static_cast<int8_t>(lever);
    VariableSetValue(m_manettePulledVariable, m_pulledLever);
    TakeSavePoint();
    FadeHand(false);
    // Of the two pulls only this one leads to the death: OnDeathVideoEnd is connected to the lever
    // 0 video of panel 0.
    if (lever == 0) {
        PlayLiveSlot(SLOT_LEVER_0);
        SetBulbsLayer();
    } else {
        PlayLiveSlot(SLOT_LEVER_1);
    }
}

void w4_z06_n210::OnRailVideoEnd(tavik::Resource*, uint32_t lever)
{
    if (lever >= kLevers)
        return;
    GeometryEnable(m_hotspotRail[lever], true);
    CursorRailSetControlPointPositionOnVertex(m_rail[lever], 0);
    PanelSetStateWithKeyFrame(m_rail_panel[lever], m_rail_panel_state[lever],
                              m_rail_panel_state_kf[lever][0]);
    // Has to come after the line that opens this lever's hotspot, or a lever already pulled to its
    // end would stay open.
    if (m_railAtEnd)
        EnableLevers(false);
}

void w4_z06_n210::OnWaitTimer(Timer&)
{
    // Stopped and reset before either use, so that a later Start begins a new wait.
    m_waitTimer.Stop();
    m_waitTimer.Reset();
    if (m_fadeOut) {
        InterpolatorPlay(m_fade_interpolator);
        // The pending ending plays video 1 and notes it in m_endingPlayed, which later decides the
        // menu and whether the ambient sounds are stopped. Otherwise video 0 plays.
        if (m_endingPending) {
            m_endingPending = false;
            m_endingPlayed = true;
            VideoPlay(m_ending_full_panel_state[1]);
        } else {
            VideoPlay(m_ending_full_panel_state[0]);
        }
        return;
    }
    // The player waited too long at the levers: a reminder, the levers shut
    // until the control panel is looked at again.
    EnableLevers(false);
    OrientationLookAt(kLookAtNoHand, kPanelsYaw, kPanelsPitch, kZ06N210LookAtSpeed, nullptr);
    if (m_reminderGiven) {
        PlayLiveSlot(SLOT_REMINDER);
        SetBulbsLayer();
    } else {
        m_reminderGiven = true;
        PlayLiveSlot(SLOT_FIRST_REMINDER);
    }
}

void w4_z06_n210::OnDeathVideoEnd(tavik::Resource*)
{
    // Set before the save point so that the save is taken with the death in it. m_ilvanneDead is
    // not touched and follows on the next activation.
    VariableSetValue(m_ilvanne_deadVariable, true);
    TakeSavePoint();
    PanelSetState(m_live_panel[1], m_live_panel_state[1][SLOT_FINAL]);
    VideoSetLooping(m_live_panel_state[1][SLOT_FINAL], true);
    VideoPlay(m_live_panel_state[1][SLOT_FINAL]);
    HotspotEnable(m_hotSpots[0], true);
    HotspotEnable(m_hotSpots[1], true);
    EnableBarButtons(true);
    CursorSetPositionCenter();
    InputEnableKeyboard(true);
    w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    FadeHand(true);
}

void w4_z06_n210::OnEndingVideoPlay(tavik::Resource*)
{
    for (const char* name : kAmbientSounds) {
        ResPtr sound(name);
        SoundPlay(sound);
    }
}

void w4_z06_n210::OnState2VideoEnd(tavik::Resource*)
{
    // m_fadeOut is false here, so the black rises. m_endingPending makes OnFadeValue bring in the
    // ending at the top of the fade instead of closing into a menu.
    InterpolatorPlay(m_fade_interpolator);
    m_endingPending = true;
}

void w4_z06_n210::OnMaskVideoEnd(tavik::Resource*)
{
    // The black covers the view before the ending panel appears and the camera turns to it. The
    // end of that look-at sets m_fadeOut and starts the wait after which the panel is uncovered.
    WidgetSetAlpha(m_black, 1.0f);
    WidgetVisible(m_black, true);
    GeometrySetVisibility(m_ending_full_panel, true);
    PanelSetState(m_ending_full_panel, m_ending_full_panel_state[0]);
    OrientationLookAt(kLookAtFull, m_ending_full_panel, kZ06N210LookAtSpeed, nullptr);
}

void w4_z06_n210::CloseIntoMenu(uint32_t menu)
{
    // Turned on even without a menu manager, since OnFirstFrame may have switched it off.
    InputEnableKeyboard(true);
    if (AiMenuManager::HasInstance()) {
        AiMenuManager::GetInstance().SetGameStarted(false);
        AiMenuManager::GetInstance().LoadMenuA(static_cast<AiMenuManager::eMenu>(menu));
    }
}

void w4_z06_n210::OnFadeValue(tavik::Resource*, ozm_base::Any& value)
{
    // A fade that carries no number moves nothing.
    float v = 0.0f;
    if (!InterpolatedFloat(value, v))
        return;
    // One interpolator serves both directions: v = 0.25 gives alpha 0.25 on the way to black, and
    // 0.75 when m_fadeOut uncovers the view.
    WidgetSetAlpha(m_black, m_fadeOut ? 1.0f - v : v);
    if (!(v > kFadeTop))
        return;
    // Taken off while the end of the fade is handled. The first two branches connect it again for
    // the next fade; the closing branch does not, so further values cannot load the menu a second
    // time.
    DisableConnection(InterpolatorGetSignalValueChanged(m_fade_interpolator), this, &w4_z06_n210::OnFadeValue);
    if (m_fadeOut) {
        GeometrySetVisibility(m_mask_panel, false);
        // The next fade runs towards black again and, unless m_endingPending is set by then,
        // closes into a menu.
        m_fadeOut = false;
        EnableConnection(InterpolatorGetSignalValueChanged(m_fade_interpolator), this, &w4_z06_n210::OnFadeValue);
    } else if (m_endingPending) {
        AfxDepthOfFieldModifyFocusEnd();
        // The fade may have got no further than 0.995, for example, so the black is set to full
        // before the panel behind it changes.
        WidgetSetAlpha(m_black, 1.0f);
        WidgetVisible(m_black, true);
        GeometrySetVisibility(m_ending_full_panel, true);
        PanelSetState(m_ending_full_panel, m_ending_full_panel_state[1]);
        OrientationLookAt(kLookAtFull, m_ending_full_panel, kZ06N210LookAtSpeed, nullptr);
        EnableConnection(InterpolatorGetSignalValueChanged(m_fade_interpolator), this, &w4_z06_n210::OnFadeValue);
    } else {
        if (AiSndTransition::HasInstance())
            AiSndTransition::GetInstance().ForceStopSound(true);
        if (m_endingPlayed) {
            for (const char* name : kAmbientSounds) {
                ResPtr sound(name);
                SoundStop(sound);
            }
            CloseIntoMenu(kMenuAfterState2);
        } else {
            CloseIntoMenu(kMenuAfterMask);
        }
    }
    // Reached from all three branches, so that the next InterpolatorPlay starts from the
    // beginning.
    InterpolatorStop(m_fade_interpolator);
    InterpolatorReset(m_fade_interpolator);
}

} // namespace ai
