/*
 * Plays two intro videos in turn on one panel, then opens the main menu. A timer delays the first
 * video, and the last frame of each moves m_phase one step on, from first video to second to menu.
 * Idle fading is off and the cursor and interface bar are hidden from activation; the user
 * controls go static with the first frame. The manager singletons are looked up with HasInstance
 * before use, so the intro also runs without them.
 */
#include <ozm_ai_w6/w6_z01_n021.h>

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <base/Exception.h>

namespace ai {

namespace {

constexpr uint32_t kStartDelay = 250; // ms from activation to the first video
constexpr uint32_t kFirstFrameLevel = 5;

} // namespace

Ai* w6_z01_n021::Create() { return CreateLogic<w6_z01_n021>(); }

void w6_z01_n021::OnLoadInitStruct(InitStruct& init)
{
    oxa::BasicString panel;
    init.ReadMember("m_introPanel", panel, oxa::BasicString("w6_z01_n021.p_intro"));
    m_introPanel = panel;
    InitReadArray(init, "m_introState", m_introState, "w6_z01_n021.p_intro.states.p_intro_full");
    InitReadArray(init, "m_soundState", m_soundState, "shared.sound.w6_z01_n021_p_intro_full");
}

void w6_z01_n021::OnActivate()
{
    // Reset on each activation, so that coming back to the node starts again with the first video.
    m_phase = Phase::FirstPlay;
    VideoSetSound(m_introState[0], m_soundState[0]);
    GeometrySetVisibility(m_introPanel, true);
    PanelSetState(m_introPanel, m_introState[0]);
    m_startTimer.SetTick(kStartDelay);
    m_startTimer.Start();
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().EnableIdleFading(false);
    Cursor3DSetVisibility(false);
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().Show(false);
    Connect(VideoGetSignalLastFrame(m_introState[0]), this, &w6_z01_n021::OnVideoLastFrame);
    Connect(VideoGetSignalLastFrame(m_introState[1]), this, &w6_z01_n021::OnVideoLastFrame);
    m_firstFrame.Arm<&w6_z01_n021::OnFirstFrame>(*this, kFirstFrameLevel);
    Connect(m_startTimer, this, &w6_z01_n021::OnStart);
    if (AiMenuManager::HasInstance())
        AiMenuManager::GetInstance().IsInMenu(true);
}

// Stopping the timer and disabling the connection make this a single shot; another tick would call
// VideoPlay on the first video again.
void w6_z01_n021::OnStart(Timer& timer)
{
    timer.Stop();
    VideoPlay(m_introState[0]);
    DisableConnection(m_startTimer, this, &w6_z01_n021::OnStart);
}

void w6_z01_n021::OnFirstFrame()
{
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().SetMode(AiUserControls::GAME_MODE_STATIC);
}

void w6_z01_n021::OnVideoLastFrame(tavik::Resource* video)
{
    // Both the phase and the video must match, because one handler serves both videos. A repeated
    // last frame of video 0 during SecondPlay, for example, changes nothing.
    if (m_phase == Phase::FirstPlay && m_introState[0] == video) {
        m_phase = Phase::SecondPlay;
        PanelSetState(m_introPanel, m_introState[1]);
        VideoPlay(m_introState[1]);
    } else if (m_phase == Phase::SecondPlay && m_introState[1] == video) {
        // Set before the menu is called, so a further last frame of the second video matches
        // neither branch and cannot open the menu twice.
        m_phase = Phase::MainMenu;
        if (AiUserControls::HasInstance()) {
            AiUserControls& controls = AiUserControls::GetInstance();
            // Takes back the EnableIdleFading(false) of OnActivate before the menus take over.
            controls.EnableIdleFading(true);
            controls.ShowHand(false, true);
        }
        // A hand that cannot play its air-click must not keep the player
        // out of the menus.
        try {
            AnimApply(ResPtr("global.cursor.hand_a"), ResPtr("global.cursor.hand.hand_air_clicking"), 1.0f, 1.0f,
                      0.0f);
        } catch (const oxa::Exception& error) {
            AI_WARNING("The hand's air-click cannot be played: %s", error.GetReason());
        }
        if (AiMenuManager::HasInstance())
            AiMenuManager::GetInstance().GoToMainMenu();
    }
}

} // namespace ai
