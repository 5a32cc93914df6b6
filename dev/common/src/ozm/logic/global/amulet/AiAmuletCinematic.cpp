#include <ozm_ai_global/AiAmuletCinematic.h>

#include "AmuletInterpolators.h"

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>

namespace ai {

Ai* AiAmuletCinematic::Create() { return CreateLogic<AiAmuletCinematic>(); }

void AiAmuletCinematic::OnLoadInitStruct(InitStruct& init)
{
    AiAmulet::OnLoadInitStruct(init);
    init.ReadMember("m_video", m_video, ResPtr("---"));
    oxa::BasicString panel;
    VideoExtractPanelName(panel, m_video);
    m_panel = panel;
}

void AiAmuletCinematic::OnActivate()
{
    AiAmulet::OnActivate();
    Connect(VideoGetSignalLastFrame(m_video), this, &AiAmuletCinematic::OnVideoLastFrame);
    if (amulet::IsInterpolator(m_fadeInterpolator))
        Connect(InterpolatorGetSignalFinished(m_fadeInterpolator), this, &AiAmuletCinematic::OnInterpolatorFinished);
}

void AiAmuletCinematic::OnVideoLastFrame(tavik::Resource*) { StartBlend(m_currentAnimation + 1); }

void AiAmuletCinematic::OnExecuteFlashback()
{
    PanelSetState(m_panel, m_video);
    m_savedPitch = CameraGetPitch();
    m_savedYaw = CameraGetYaw();
    m_savedMinPitch = CameraGetMinPitch();
    m_savedMaxPitch = CameraGetMaxPitch();
    m_savedStartYaw = CameraGetStartYaw();
    m_savedEndYaw = CameraGetEndYaw();
    if (AiUserControls::HasInstance())
        m_savedGameMode = AiUserControls::GetInstance().GetMode();
    CameraSetMinPitch(-90.0f);
    CameraSetMaxPitch(90.0f);
    CameraSetStartYaw(0.0f);
    CameraSetEndYaw(0.0f);
    CameraSetPitch(PanelGetPitch(m_panel));
    CameraSetYaw(PanelGetYaw(m_panel));
    VideoPlay(m_video);
    StartEffect();
}

void AiAmuletCinematic::InterruptLoopingEffect()
{
    if (tavik::Resource* sound = VideoGetSound(m_video)) {
        ResPtr handle(sound);
        SoundStop(handle);
    }
    VideoStop(m_video);
    StartBlend(m_currentAnimation + 1);
}

void AiAmuletCinematic::OnInterpolatorFinished(tavik::Resource*)
{
    if (!IsEffectEnding())
        return;
    GeometrySetVisibility(m_panel, false);
    FinishEffect();
    CameraSetPitch(m_savedPitch);
    CameraSetYaw(m_savedYaw);
    CameraSetMinPitch(m_savedMinPitch);
    CameraSetMaxPitch(m_savedMaxPitch);
    CameraSetStartYaw(m_savedStartYaw);
    CameraSetEndYaw(m_savedEndYaw);
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().SetMode(m_savedGameMode);
}

} // namespace ai
