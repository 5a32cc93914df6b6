/*
 * Takes the controls and the view for one step of a live-action scene and later gives them back.
 * It can run by itself, with Arm() connecting handlers that call TakeView() on the first frame and
 * TakeLookAtEnd() when the look-at finishes, or those two can be called directly with their own
 * panel and pitch. Save() must come first, since Leave() restores the pitch limits it recorded.
 */
#include <ozm_ai_w4/LiveActionStep.h>

#include "Controls.h"

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>

namespace ai::w4 {

LiveActionStep& LiveActionStep::operator=(const LiveActionStep& other)
{
    // Connections, markers and the focus belong to the object that made them.
    m_holdMaxPitch = other.m_holdMaxPitch;
    return *this;
}

void LiveActionStep::Save(bool withMode)
{
    m_minPitch = CameraGetMinPitch();
    m_maxPitch = CameraGetMaxPitch();
    // Until SaveMode() finds user controls, GiveControlsBack() leaves the game mode alone.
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
    // A step keeps one marker at a time, which is why IsOwnMarker() can compare with index 0.
    m_marker.Clear();
    m_marker.Add(video, frame, kMarkerName, true, this);
}

bool LiveActionStep::IsOwnMarker(const tavik::VideoMarker* marker) const
{
    return marker != nullptr && marker == m_marker.Get(0);
}

void LiveActionStep::Arm(Ai& owner, const ResPtr& panel, float pitch)
{
    m_owner = &owner;
    m_panel = panel;
    m_armedPitch = pitch;
    owner.Connect(EngineGetSignalDoFrame(), this, &LiveActionStep::OnFirstFrame, kFrameLevel);
    owner.Connect(OrientationGetSignalEndOfLookAt(), this, &LiveActionStep::OnLookAtEnded);
}

void LiveActionStep::OnFirstFrame(uint32_t, uint32_t)
{
    // Makes the handler run once; otherwise each frame would start the look-at again.
    m_owner->DisableConnection(EngineGetSignalDoFrame(), this, &LiveActionStep::OnFirstFrame);
    TakeView(m_panel, m_armedPitch);
}

void LiveActionStep::OnLookAtEnded(const oxa::BasicString& name)
{
    if (TakeLookAtEnd(name, m_armedPitch))
        m_owner->DisableConnection(OrientationGetSignalEndOfLookAt(), this, &LiveActionStep::OnLookAtEnded);
}

void LiveActionStep::TakeControls(AiUserControls::GameMode mode)
{
    FadeHand(false);
    // Has to precede SetGameMode(), or the mode given back would be the one set here.
    SaveMode();
    SetGameMode(mode);
}

void LiveActionStep::TakeView(ResPtr& panel, float pitch)
{
    TakeControls(AiUserControls::GAME_MODE_STATIC);
    m_lookAts.Start(kLookAtName, PanelGetYaw(panel), pitch, kLookAtSpeed);
}

bool LiveActionStep::TakeLookAtEnd(const oxa::BasicString& name, float pitch)
{
    if (!m_lookAts.TakeEnd(name))
        return false;
    SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
    CameraSetMinPitch(pitch);
    // With both limits at the same pitch the player can turn but not tilt: for a pitch of 10,
    // minimum and maximum are both 10.
    if (m_holdMaxPitch)
        CameraSetMaxPitch(pitch);
    return true;
}

void LiveActionStep::Focus(ResPtr& panel)
{
    AfxDepthOfFieldModifyFocusBegin(panel);
    m_focused = true;
}

void LiveActionStep::EndFocus()
{
    if (m_focused)
        AfxDepthOfFieldModifyFocusEnd();
    m_focused = false;
}

void LiveActionStep::GivePitchBack() const
{
    // The maximum was changed only under this flag. It is restored first: from limits held at 10
    // to a saved range of 20 to 60, starting with the minimum would briefly put it above the
    // maximum.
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

void LiveActionStep::GiveBack() const
{
    GiveControlsBack();
    GivePitchBack();
}

void LiveActionStep::Disconnect()
{
    // Without Arm() there is no owner and nothing was connected.
    if (!m_owner)
        return;
    m_owner->DisableConnection(EngineGetSignalDoFrame(), this, &LiveActionStep::OnFirstFrame);
    m_owner->DisableConnection(OrientationGetSignalEndOfLookAt(), this, &LiveActionStep::OnLookAtEnded);
}

void LiveActionStep::Leave()
{
    GiveBack();
    EndFocus();
    Disconnect();
    m_lookAts.Clear();
    m_marker.Clear();
}

} // namespace ai::w4
