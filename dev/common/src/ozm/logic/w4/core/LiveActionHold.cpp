/*
 * Turns the camera to a panel, then lets the player look around above a raised or lowered pitch
 * floor until the view is given back. Save() records the pitch and mode, Arm() connects the
 * handlers, the first frame starts the look-at, and its end sets the floor. End() undoes all of
 * it, so Save() has to come before it.
 */
#include <ozm_ai_w4/LiveActionHold.h>

#include "Controls.h"

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>

#include <ozm_tavik/VideoMarker.h>

#include <cstring>

namespace ai::w4 {

namespace {

// Falls back to free look when there are no user controls to ask.
AiUserControls::GameMode CurrentMode()
{
    AiUserControls* const controls = FindUserControls();
    return controls ? controls->GetMode() : AiUserControls::GAME_MODE_FREE_LOOK;
}

} // namespace

void LiveActionHold::Save()
{
    m_savedMinPitch = CameraGetMinPitch();
    m_savedMode = CurrentMode();
}

void LiveActionHold::Arm(Ai& owner, const ResPtr& panel, float minPitch)
{
    m_owner = &owner;
    m_panel = panel;
    m_minPitch = minPitch;
    owner.Connect(EngineGetSignalDoFrame(), this, &LiveActionHold::OnFirstFrame, kFrameLevel);
    owner.Connect(OrientationGetSignalEndOfLookAt(), this, &LiveActionHold::OnLookAtEnded);
}

void LiveActionHold::OnFirstFrame(uint32_t, uint32_t)
{
    m_owner->DisableConnection(EngineGetSignalDoFrame(), this, &LiveActionHold::OnFirstFrame);
    FadeHand(false);
    // Replaces the mode that Save() took. It must be read before the static mode is set, or
    // GiveBack() would restore the static mode.
    m_savedMode = CurrentMode();
    SetGameMode(AiUserControls::GAME_MODE_STATIC);
    m_lookAts.Start(kLookAtName, PanelGetYaw(m_panel), m_minPitch, kLookAtSpeed);
}

void LiveActionHold::OnLookAtEnded(const oxa::BasicString& name)
{
    // The signal also reports look-ats that this object did not start; those leave the mode, the
    // pitch and the connection as they are.
    if (!m_lookAts.TakeEnd(name))
        return;
    SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
    CameraSetMinPitch(m_minPitch);
    m_owner->DisableConnection(OrientationGetSignalEndOfLookAt(), this, &LiveActionHold::OnLookAtEnded);
}

void LiveActionHold::AddNormalPitchMarker(const ResPtr& video, uint32_t frame)
{
    m_markers.Add(video, frame, kNormalPitchMarker, true, this);
}

bool LiveActionHold::IsNormalPitchMarker(const tavik::VideoMarker* marker) const
{
    // The user data tells apart equally named markers of different holds.
    return marker && marker->m_UserData == this && std::strcmp(marker->m_Name, kNormalPitchMarker) == 0;
}

void LiveActionHold::Focus(ResPtr& panel)
{
    AfxDepthOfFieldModifyFocusBegin(panel);
    m_focused = true;
}

void LiveActionHold::EndFocus()
{
    // The flag pairs each end with a begin, so End() may run without a focus.
    if (m_focused)
        AfxDepthOfFieldModifyFocusEnd();
    m_focused = false;
}

void LiveActionHold::RestorePitch() const { CameraSetMinPitch(m_savedMinPitch); }

void LiveActionHold::GiveBack() const
{
    RestorePitch();
    FadeHand(true);
    SetGameMode(m_savedMode);
}

void LiveActionHold::End()
{
    GiveBack();
    EndFocus();
    // The owner is null if Arm() was never called.
    if (m_owner) {
        m_owner->DisableConnection(EngineGetSignalDoFrame(), this, &LiveActionHold::OnFirstFrame);
        m_owner->DisableConnection(OrientationGetSignalEndOfLookAt(), this, &LiveActionHold::OnLookAtEnded);
    }
    m_lookAts.Clear();
    m_markers.Clear();
}

} // namespace ai::w4
