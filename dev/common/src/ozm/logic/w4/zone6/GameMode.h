#pragma once

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiUserControls.h>

namespace ai::w4 {

// The user controls' game mode, skipped (and reported) without the service.
inline void SetGameMode(AiUserControls::GameMode mode)
{
    if (AiUserControls* const controls = FindUserControls())
        controls->SetMode(mode);
}

} // namespace ai::w4
