/*
 * Borrows the player's controls for a scene, remembering the game mode and the camera's minimum
 * pitch in two fields from which both are later handed back.
 */
#include <ozm_ai_w4/LiveActionControls.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_aisdk/Camera.h>

namespace ai::w4 {

void LiveActionControls::Save()
{
    SaveMode();
    m_minPitch = CameraGetMinPitch();
}

void LiveActionControls::SaveMode()
{
    const AiUserControls* const controls = FindUserControls();
    m_mode = controls ? controls->GetMode() : AiUserControls::GAME_MODE_FREE_LOOK;
}

void LiveActionControls::Take(AiUserControls::GameMode mode)
{
    FadeHand(false);
    // Read before the new mode is set, or RestoreMode would bring back the scene's own.
    SaveMode();
    SetGameMode(mode);
}

void LiveActionControls::RestorePitch() const { CameraSetMinPitch(m_minPitch); }

void LiveActionControls::RestoreMode() const { SetGameMode(m_mode); }

void LiveActionControls::GiveBack() const
{
    FadeHand(true);
    RestoreMode();
    RestorePitch();
}

} // namespace ai::w4
