#pragma once

// What the zone-4 nodes share of the character's scenes and of the state
// they keep: the game mode, a looping scene on her panel, positions along a
// travel as saves bring them back.

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <cmath>
#include <cstdint>

namespace ai::w5 {

inline void SetGameMode(AiUserControls::GameMode mode)
{
    if (AiUserControls* const controls = FindUserControls())
        controls->SetMode(mode);
}

// Her panel shows the scene, played in a loop.
inline void PlayLooping(ResPtr& panel, ResPtr& scene)
{
    PanelSetState(panel, scene);
    VideoSetLooping(scene, true);
    VideoPlay(scene);
}

// The position of a frame of a video whose frames 1 to last - 1 make the
// travel: 0 for a video too short to have one.
inline float TravelPosition(uint32_t frame, uint32_t lastFrame)
{
    if (lastFrame <= 1)
        return 0.0f;
    return std::fmin(static_cast<float>(frame) / static_cast<float>(lastFrame - 1), 1.0f);
}

} // namespace ai::w5
