/*
 * Directs two nodes in which a character's video plays while the hand and the game mode are held
 * back. In the first, activation picks a panel state from the death flag, the first-visit flag and
 * a visit count; the first frame starts the video, and the look-at and last-frame signals give
 * control back. In the second, three flags must all be true before the live action runs with the
 * hotspots off and another pitch limit. Both write variables that decide what the next visit
 * shows.
 */
#include <ozm_ai_w4/w4_z06_n200.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <cstring>

namespace ai {

namespace {

constexpr uint32_t kZ06N200FrameLevel = 5;
constexpr float kZ06N200LookAtSpeed = 0.5f;
constexpr const char* kLookAtIlvanne = "lookat_ilvanne";
constexpr const char* kLookAtIlvanneMute = "lookat_ilvanne_mute";
constexpr const char* kLookAtCorvath = "lookat_corvath";

// The dream state in which the memory globe shows.
constexpr uint32_t kGlobeDreamState = 0;

} // namespace

// --- Node 200 ----------------------------------------------------------------

Ai* w4_z06_n200::Create() { return CreateLogic<w4_z06_n200>(); }

void w4_z06_n200::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_ilv_panel", m_ilv_panel, ResPtr(""));
    InitReadArray(init, "m_ilv_panel_state", m_ilv_panel_state, "");
    InitReadArray(init, "m_hotSpots", m_hotSpots, "");
    init.ReadMember("m_number_times_in_this_nodeVariable", m_number_times_in_this_nodeVariable, ResPtr(""));
    init.ReadMember("m_firstTimeInNodeVariable", m_firstTimeInNodeVariable, ResPtr(""));
    init.ReadMember("m_ilvanne_deadVariable", m_ilvanne_deadVariable, ResPtr(""));
    init.ReadMember("m_dream_state_var", m_dream_state_var, ResPtr(""));
    init.ReadMember("m_memory_globe", m_memory_globe, ResPtr(""));
    init.ReadMember("m_memory_globe_i", m_memory_globe_i, ResPtr(""));
}

void w4_z06_n200::OnActivate()
{
    Connect(EngineGetSignalDoFrame(), this, &w4_z06_n200::OnFirstFrame, kZ06N200FrameLevel);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z06_n200::OnEndOfLookAt);
    Connect(VideoGetSignalLastFrame(m_ilv_panel_state[VIDEO_FIRST_VISIT]), this, &w4_z06_n200::OnFirstVisitEnd);
    Connect(VideoGetSignalLastFrame(m_ilv_panel_state[VIDEO_SECOND_VISIT]), this, &w4_z06_n200::OnSecondVisitEnd);
    VariableGetValue(m_number_times_in_this_nodeVariable, m_visitCount);
    VariableGetValue(m_firstTimeInNodeVariable, m_firstTimeInNode);
    VariableGetValue(m_ilvanne_deadVariable, m_ilvanneDead);
    uint32_t dreamState = 0;
    VariableGetValue(m_dream_state_var, dreamState);
    // The order is the priority: death before first visit, first visit before the count.
    // OnFirstFrame repeats the same tests in the same order to play the video whose state is set
    // here, so the two chains must change together.
    if (m_ilvanneDead) {
        PanelSetState(m_ilv_panel, m_ilv_panel_state[VIDEO_DEAD]);
        VideoSetLooping(m_ilv_panel_state[VIDEO_DEAD], true);
    } else if (m_firstTimeInNode) {
        PanelSetState(m_ilv_panel, m_ilv_panel_state[VIDEO_FIRST_VISIT]);
    } else if (m_visitCount == 1) {
        // The count goes up on leaving: it is 0 during the first visit, 1 during the second, which
        // lands here, and 2 during the third, which falls to the idle loop.
        PanelSetState(m_ilv_panel, m_ilv_panel_state[VIDEO_SECOND_VISIT]);
    } else {
        PanelSetState(m_ilv_panel, m_ilv_panel_state[VIDEO_IDLE]);
        VideoSetLooping(m_ilv_panel_state[VIDEO_IDLE], true);
    }
    if (dreamState == kGlobeDreamState) {
        GeometrySetVisibility(m_memory_globe, true);
        InterpolatorPlay(m_memory_globe_i);
    } else {
        GeometrySetVisibility(m_memory_globe, false);
    }
}

void w4_z06_n200::OnFirstFrame(uint32_t, uint32_t)
{
    // The frame signal repeats, so the handler takes itself off to start the video and the look-at
    // once per activation.
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z06_n200::OnFirstFrame);
    FadeHand(false);
    if (m_ilvanneDead) {
        // No look-at is started in this case, so OnEndOfLookAt will not bring the hand back; it
        // has to return here.
        FadeHand(true);
        VideoPlay(m_ilv_panel_state[VIDEO_DEAD]);
    } else if (m_firstTimeInNode) {
        OrientationLookAt(kLookAtIlvanne, m_ilv_panel, kZ06N200LookAtSpeed, nullptr);
        VideoPlay(m_ilv_panel_state[VIDEO_FIRST_VISIT]);
    } else if (m_visitCount == 1) {
        OrientationLookAt(kLookAtIlvanne, m_ilv_panel, kZ06N200LookAtSpeed, nullptr);
        VideoPlay(m_ilv_panel_state[VIDEO_SECOND_VISIT]);
    } else {
        OrientationLookAt(kLookAtIlvanneMute, m_ilv_panel, kZ06N200LookAtSpeed, nullptr);
        VideoPlay(m_ilv_panel_state[VIDEO_IDLE]);
    }
}

void w4_z06_n200::OnEndOfLookAt(const oxa::BasicString& name)
{
    // After this look-at the hand stays hidden until the last frame of the visit's video. The mute
    // look-at goes with a looping video, which has no such end to wait for, so it gives the hand
    // back at once.
    if (std::strcmp(name.c_str(), kLookAtIlvanne) == 0) {
        w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    } else if (std::strcmp(name.c_str(), kLookAtIlvanneMute) == 0) {
        w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
        FadeHand(true);
    }
}

void w4_z06_n200::OnFirstVisitEnd(tavik::Resource*)
{
    FadeHand(true);
    w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    PanelSetState(m_ilv_panel, m_ilv_panel_state[VIDEO_IDLE]);
    VideoSetLooping(m_ilv_panel_state[VIDEO_IDLE], true);
    VideoPlay(m_ilv_panel_state[VIDEO_IDLE]);
    // Written here as well as in OnDesactivate so that the save point below is taken with the flag
    // already false. m_firstTimeInNode keeps its old value until the next activation.
    VariableSetValue(m_firstTimeInNodeVariable, false);
    TakeSavePoint();
}

void w4_z06_n200::OnSecondVisitEnd(tavik::Resource*)
{
    FadeHand(true);
    w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    PanelSetState(m_ilv_panel, m_ilv_panel_state[VIDEO_IDLE_AFTER_SECOND]);
    VideoSetLooping(m_ilv_panel_state[VIDEO_IDLE_AFTER_SECOND], true);
    VideoPlay(m_ilv_panel_state[VIDEO_IDLE_AFTER_SECOND]);
}

// The count wraps after 255 visits, as its one byte of saved state does.
void w4_z06_n200::OnDesactivate()
{
    // Visits after the death count too. When the count wraps to 0 the first-visit flag is still
    // false, so the idle loop is chosen and not the first video.
    m_visitCount = static_cast<uint8_t>(m_visitCount + 1);
    VariableSetValue(m_number_times_in_this_nodeVariable, m_visitCount);
    VariableSetValue(m_firstTimeInNodeVariable, false);
}

// --- Node 230 ----------------------------------------------------------------

Ai* w4_z06_n230::Create() { return CreateLogic<w4_z06_n230>(); }

void w4_z06_n230::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_first_time_n230", m_first_time_n230, ResPtr(""));
    init.ReadMember("m_bathysphereExplosion_variable", m_bathysphereExplosion_variable, ResPtr(""));
    init.ReadMember("m_personality_done", m_personality_done, ResPtr(""));
    init.ReadMember("m_corvath_panel", m_corvath_panel, ResPtr(""));
    init.ReadMember("m_corvath_panel_state", m_corvath_panel_state, ResPtr(""));
    InitReadArray(init, "m_hotSpots", m_hotSpots, "");
    init.ReadMember("m_liveActionMinPitch", m_liveActionMinPitch, -4.0f);
}

void w4_z06_n230::OnActivate()
{
    bool firstTime = false;
    bool exploded = false;
    bool personalityDone = false;
    VariableGetValue(m_first_time_n230, firstTime);
    VariableGetValue(m_bathysphereExplosion_variable, exploded);
    VariableGetValue(m_personality_done, personalityDone);
    Connect(VideoGetSignalLastFrame(m_corvath_panel_state), this, &w4_z06_n230::OnLiveActionEnd);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z06_n230::OnEndOfLookAt);
    PanelSetState(m_corvath_panel, m_corvath_panel_state);
    // Read before the early returns, because OnDesactivate restores this value even when the live
    // action never ran.
    m_savedMinPitch = CameraGetMinPitch();
    if (!firstTime)
        return;
    // If one of the other two flags is missing, only this hotspot is shut. The first-time variable
    // stays true, so the next visit tests them again.
    HotspotEnable(m_hotSpots[0], false);
    if (!exploded || !personalityDone)
        return;
    FadeHand(false);
    for (ResPtr& hotspot : m_hotSpots)
        HotspotEnable(hotspot, false);
    VideoPlay(m_corvath_panel_state);
    // The pitch is put on the new limit before the limit is set, so the camera already stands
    // within it. With the default both are -4.0.
    CameraSetPitch(m_liveActionMinPitch);
    CameraSetYaw(PanelGetYaw(m_corvath_panel));
    CameraSetMinPitch(m_liveActionMinPitch);
    OrientationLookAt(kLookAtCorvath, m_corvath_panel, kZ06N200LookAtSpeed, nullptr);
}

void w4_z06_n230::OnEndOfLookAt(const oxa::BasicString& name)
{
    if (std::strcmp(name.c_str(), kLookAtCorvath) == 0)
        w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
}

// This is the one place that clears m_first_time_n230. Leaving before the last frame keeps the
// variable true, and the next activation starts the live action again.
void w4_z06_n230::OnLiveActionEnd(tavik::Resource*)
{
    for (ResPtr& hotspot : m_hotSpots)
        HotspotEnable(hotspot, true);
    FadeHand(true);
    w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    CameraSetMinPitch(m_savedMinPitch);
    VariableSetValue(m_first_time_n230, false);
}

void w4_z06_n230::OnDesactivate() { CameraSetMinPitch(m_savedMinPitch); }

void w4_z06_n230::ResPause() { PauseWithSavePoint(*this); }

} // namespace ai
