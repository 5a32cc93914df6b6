#pragma once

// The user controls as the library's nodes reach them: found by name, each
// use skipped when the service is missing (reported by the lookup).

#include <ozm_ai_worldkit/LogicLookup.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/ResPtr.h>

namespace ai::all {

inline AiUserControls* UserControls()
{
    ResPtr controls("global.user_controls");
    return FindLogic<AiUserControls>(controls, AiUserControls::kInstanceName);
}

inline void SetGameMode(uint32_t mode)
{
    if (AiUserControls* const controls = UserControls())
        controls->SetMode(static_cast<AiUserControls::GameMode>(mode));
}

// Shows or hides the player's hand, fading as the controls do.
inline void ShowHand(bool show)
{
    if (AiUserControls* const controls = UserControls())
        controls->ShowHand(show, false);
}

} // namespace ai::all
