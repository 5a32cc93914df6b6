#pragma once

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>

namespace ai::w4 {

// The user controls' game mode, skipped (and reported) without the service.
inline void SetGameMode(AiUserControls::GameMode mode)
{
    if (AiUserControls* const controls = FindUserControls())
        controls->SetMode(mode);
}

// While a device finishes a move on its own (water draining, traps
// swinging) the hand is away: hidden, the controls static and the cursor
// gliding to the centre.
inline void HideHandForMove()
{
    FadeHand(false);
    SetGameMode(AiUserControls::GAME_MODE_STATIC);
    CursorMoveToCenter(2.0f);
}

// The move has ended: the hand and free look back.
inline void ShowHandAfterMove()
{
    FadeHand(true);
    SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
}

} // namespace ai::w4
