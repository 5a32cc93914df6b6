/*
 * Plays a video on a panel as the last part of a chain of signals. Do puts the user controls in
 * static mode and starts a look-at toward the target point; the end of that look-at shows and
 * starts the video, and the video's last frame restores free look and emits m_finished. Each step
 * connects the signal that runs the next one, so m_userControls, set in Do, is ready by the time
 * the last step uses it.
 */
#include <ozm_ai_global/AiFullscreen.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

namespace ai {

Ai* AiFullscreen::Create() { return CreateLogic<AiFullscreen>(); }

AiFullscreen::AiFullscreen() = default;

AiFullscreen::AiFullscreen(const char* name, const oxa::Vector3& target, float speed, float first, float second,
                           ResPtr panel, ResPtr video)
    : m_lookAtPoint(true), m_lookAtName(name ? name : ""), m_targetPoint(target), m_speed(speed), m_unused1(first),
      m_unused2(second), m_panel(panel), m_video(video)
{
}

AiFullscreen::AiFullscreen(const char* name, const ResPtr& target, float speed, float first, float second,
                           ResPtr panel, ResPtr video)
    : m_lookAtName(name ? name : ""), m_targetResource(target), m_speed(speed), m_unused1(first), m_unused2(second),
      m_panel(panel), m_video(video)
{
}

void AiFullscreen::Do()
{
    ResPtr controls("global.user_controls");
    m_userControls = &GetLogicObject<AiUserControls>(controls);
    m_userControls->SetMode(AiUserControls::GAME_MODE_STATIC);
    if (m_lookAtPoint) {
        // A target of (0, 0, 0) starts no look-at, so nothing follows.
        OrientationLookAt(m_lookAtName.c_str(), m_targetPoint, m_speed, nullptr);
        Connect(OrientationGetSignalEndOfLookAt(), this, &AiFullscreen::EndLookAt, 0);
    }
}

void AiFullscreen::EndLookAt(const oxa::BasicString& name)
{
    // The signal carries the name of the look-at that ended, so one running under another name
    // does not start the video.
    if (name != m_lookAtName)
        return;
    PanelSetState(m_panel, m_video);
    VideoPlay(m_video);
    Connect(VideoGetSignalLastFrame(m_video), this, &AiFullscreen::OnVideoLastFrame, 0);
}

void AiFullscreen::OnVideoLastFrame(tavik::Resource* resource)
{
    if (!(m_video == resource))
        return;
    m_userControls->SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    m_finished.Emit();
}

} // namespace ai
