/*
 * Takes the player from a click on a hotspot, through a voice recording, to another node, with a
 * ride video in between if m_playRide is set. The stages are chained by signals: the click plays
 * the sound, and its stop either changes the context at once or turns the view to the panel. The
 * end of that turn starts the video, whose last frame changes the context. While the video plays,
 * m_viewLock holds the modifier that fixes the view.
 */
#include <ozm_ai_w6/w6_z01_n010.h>

#include "../menu/MenuInit.h"

#include <ozm_ai_worldkit/LogicLookup.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>

#include <cstring>

namespace ai {

namespace {

// Passed along with the look-at and compared in OnEndOfLookAt, which ignores the end of look-ats
// under other names.
constexpr const char kLookAtName[] = "lookat_joyride";
constexpr float kLookAtSpeed = 0.5f;
constexpr uint32_t kClickLevel = 5;

using menu::ReadHandle;

} // namespace

Ai* w6_z01_n010::Create() { return CreateLogic<w6_z01_n010>(); }

// A copy holds no view of its own.
w6_z01_n010::w6_z01_n010(const w6_z01_n010& other)
    : Ai(other), m_playRide(other.m_playRide), m_worldToGo(other.m_worldToGo), m_zoneToGo(other.m_zoneToGo),
      m_nodeToGo(other.m_nodeToGo), m_joyrideIntro_panel(other.m_joyrideIntro_panel),
      m_joyrideIntro_panel_video(other.m_joyrideIntro_panel_video),
      m_oderinVoiceOver_Sound(other.m_oderinVoiceOver_Sound), m_hotspotToRide(other.m_hotspotToRide),
      m_userControls(other.m_userControls)
{
}

// Covers destruction while the view is still held; after OnDesactivate the handle is already 0 and
// nothing happens.
w6_z01_n010::~w6_z01_n010() { ReleaseViewLock(); }

void w6_z01_n010::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_playRide", m_playRide, false);
    init.ReadMember("m_worldToGo", m_worldToGo, 5u);
    init.ReadMember("m_zoneToGo", m_zoneToGo, 1u);
    init.ReadMember("m_nodeToGo", m_nodeToGo, 2u);
    ReadHandle(init, "m_joyrideIntro_panel", m_joyrideIntro_panel, "w6_z01_n010.p_*");
    ReadHandle(init, "m_joyrideIntro_panel_video", m_joyrideIntro_panel_video, "w6_z01_n010.p_*.states.p_*_*");
    ReadHandle(init, "m_oderinVoiceOver_Sound", m_oderinVoiceOver_Sound, "global.Sound");
    ReadHandle(init, "m_hotspotToRide", m_hotspotToRide, "w6_z01_n010.h_to_w5_z01_n020");
}

void w6_z01_n010::OnActivate()
{
    ResPtr controls("global.user_controls");
    m_userControls = FindLogic<AiUserControls>(controls, AiUserControls::kInstanceName);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w6_z01_n010::OnEndOfLookAt);
    Connect(GeometryGetSignalCursorClick(m_hotspotToRide), this, &w6_z01_n010::OnClick, kClickLevel);
    // Another part of the node switches the hotspot on when the ride may
    // start.
    HotspotEnable(m_hotspotToRide, false);
    Connect(VideoGetSignalLastFrame(m_joyrideIntro_panel_video), this, &w6_z01_n010::OnVideoLastFrame);
    Connect(SoundGetSignalStop(m_oderinVoiceOver_Sound), this, &w6_z01_n010::OnVoiceStop);
    // The panel gets its video state in advance but stays hidden until the view has turned to it.
    if (m_playRide) {
        PanelSetState(m_joyrideIntro_panel, m_joyrideIntro_panel_video);
        GeometrySetVisibility(m_joyrideIntro_panel, false);
    }
}

void w6_z01_n010::OnDesactivate()
{
    // Menus opened during the ride's video leave the node: the view goes
    // free with it.
    ReleaseViewLock();
}

void w6_z01_n010::OnClick(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    SoundPlay(m_oderinVoiceOver_Sound);
    // Only the first click of an activation counts.
    DisableConnection(GeometryGetSignalCursorClick(m_hotspotToRide), this, &w6_z01_n010::OnClick);
}

// Without the ride this is the last stage. With it, the context change is left to
// OnVideoLastFrame.
void w6_z01_n010::OnVoiceStop(tavik::Resource* sound)
{
    if (!(m_oderinVoiceOver_Sound == sound))
        return;
    if (m_playRide)
        OrientationLookAt(kLookAtName, m_joyrideIntro_panel, kLookAtSpeed, nullptr);
    else
        ContextChange(m_worldToGo, m_zoneToGo, m_nodeToGo);
}

void w6_z01_n010::OnEndOfLookAt(const oxa::BasicString& name)
{
    if (std::strcmp(name.c_str(), kLookAtName) != 0)
        return;
    // A second end of the look-at must not leave the first hold behind.
    ReleaseViewLock();
    // The handle has to be kept, as ReleaseViewLock needs it to remove the modifier again.
    m_viewLock = OrientationTargetAnimFixed(m_joyrideIntro_panel);
    GeometrySetVisibility(m_joyrideIntro_panel, true);
    PanelSetState(m_joyrideIntro_panel, m_joyrideIntro_panel_video);
    VideoPlay(m_joyrideIntro_panel_video);
}

void w6_z01_n010::OnVideoLastFrame(tavik::Resource* video)
{
    if (!(m_joyrideIntro_panel_video == video))
        return;
    // The view is freed and free look restored before the context changes. m_userControls may be
    // null when the lookup in OnActivate found nothing; the change of node goes ahead regardless.
    ReleaseViewLock();
    if (m_userControls)
        m_userControls->SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    ContextChange(m_worldToGo, m_zoneToGo, m_nodeToGo);
}

// A handle of 0 means that no hold exists. Resetting it after removal lets the video's end, the
// deactivation and the destructor all call this, while each modifier is removed once.
void w6_z01_n010::ReleaseViewLock()
{
    if (m_viewLock == 0)
        return;
    OrientationRemoveModifier(m_viewLock);
    m_viewLock = 0;
}

} // namespace ai
