#include <ozm_ai_w4/LiveActionStep.h>

#include "Controls.h"

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Panel.h>

namespace ai::w4 {

namespace {

constexpr float kLookAtSpeed = 1.0f;

} // namespace

void LiveActionStep::Save(bool withMode)
{
    m_minPitch = CameraGetMinPitch();
    m_maxPitch = CameraGetMaxPitch();
    m_modeSaved = false;
    if (withMode)
        SaveMode();
    m_lookAts.Clear();
    m_marker.Clear();
}

void LiveActionStep::SaveMode()
{
    if (const AiUserControls* const controls = FindUserControls()) {
        m_mode = controls->GetMode();
        m_modeSaved = true;
    }
}

void LiveActionStep::AddMarker(const ResPtr& video, uint32_t frame)
{
    m_marker.Clear();
    m_marker.Add(video, frame, kMarkerName, true);
}

bool LiveActionStep::IsOwnMarker(const tavik::VideoMarker* marker) const
{
    return marker != nullptr && marker == m_marker.Get(0);
}

void LiveActionStep::TakeView(ResPtr& panel, float pitch)
{
    FadeHand(false);
    SaveMode();
    SetGameMode(AiUserControls::GAME_MODE_STATIC);
    m_lookAts.Start(kLookAtName, PanelGetYaw(panel), pitch, kLookAtSpeed);
}

bool LiveActionStep::TakeLookAtEnd(const oxa::BasicString& name, float pitch)
{
    if (!m_lookAts.TakeEnd(name))
        return false;
    SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
    CameraSetMinPitch(pitch);
    if (m_holdMaxPitch)
        CameraSetMaxPitch(pitch);
    return true;
}

void LiveActionStep::GivePitchBack() const
{
    if (m_holdMaxPitch)
        CameraSetMaxPitch(m_maxPitch);
    CameraSetMinPitch(m_minPitch);
}

void LiveActionStep::GiveControlsBack() const
{
    FadeHand(true);
    if (m_modeSaved)
        SetGameMode(m_mode);
}

void LiveActionStep::Leave()
{
    GiveControlsBack();
    GivePitchBack();
    m_lookAts.Clear();
    m_marker.Clear();
}

} // namespace ai::w4
