#pragma once

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <cstdint>

// What world 3's nodes ask of the user controls beyond the kit's calls,
// each skipped when the service is missing.
namespace ai::w3 {

// The hand's state over levers and rails, over buttons and switches, while
// a rail is held, and once the hand lets go for good.
constexpr uint32_t kCursorLever = 4;
constexpr uint32_t kCursorButton = 7;
constexpr uint32_t kCursorHoldsRail = 6;
constexpr uint32_t kCursorIdle = 1;
// The hand's press on a button or switch.
constexpr uint32_t kActionButton = 1;

inline void SetGameMode(AiUserControls::GameMode mode)
{
    if (AiUserControls* const controls = FindUserControls())
        controls->SetMode(mode);
}

} // namespace ai::w3
