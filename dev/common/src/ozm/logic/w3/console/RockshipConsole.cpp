/*
 * Ties the lever console to the ship: committed power is turned into a ship level and stored, and
 * once the elmos have settled the ship takes its next step. A modifier id of 0 means that no
 * camera look is running.
 */
#include <ozm_ai_w3/RockshipConsole.h>

#include "../core/Controls.h"

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>

namespace ai::w3 {

namespace {

// The camera's target animation towards the ship.
constexpr float kRockshipConsoleLookAtSpeed = 20.0f;
constexpr float kLookAtDelay = 0.0f;

} // namespace

void RockshipConsole::EndLookAt(bool freeLook)
{
    if (m_lookAtModifier == 0)
        return;
    if (freeLook)
        SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    OrientationRemoveModifier(m_lookAtModifier);
    m_lookAtModifier = 0;
}

void RockshipConsole::OnPowerCommitted()
{
    m_rockshipLevel = ShipLevelForPower();
    VariableSetValue(m_rockshipLevel_variable, m_rockshipLevel);
}

void RockshipConsole::WriteExtraState()
{
    m_rockshipLevel = ShipLevelForPower();
    VariableSetValue(m_rockshipLevel_variable, m_rockshipLevel);
}

// StepRockship comes first because it recomputes m_rockshipLevel. A ship that was hovering or
// docked still shows its old level afterwards, as its pass or spin must end first, so the
// comparison finds the move still ahead.
void RockshipConsole::OnElmosSettled()
{
    StepRockship();
    const bool moving = m_rockshipShownLevel != m_rockshipLevel;
    if (moving) {
        SoundStop(m_soundMagnet);
        SoundPlay(m_soundMagnetPlus);
    }
    if (CursorRailIsGrabbed(m_leverRail))
        CursorRailRelease(m_leverRail);
    if (m_firstTime && moving) {
        // The first time the ship moves the camera follows it; the ship's
        // arrival ends the look.
        SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
        m_lookAtModifier = OrientationTargetAnim(m_rockship_panel, kRockshipConsoleLookAtSpeed, kLookAtDelay);
        m_firstTime = false;
        VariableSetValue(ResPtr(m_traits.firstTimeVariable), false);
    } else {
        SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    }
}

} // namespace ai::w3
