#include <ozm_ai_w4/w4_z06_n330.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Engine.h>

namespace ai {

namespace {

constexpr uint32_t kZ06N330FrameLevel = 5;

// In the dream world or out of it: the controls' mode, the hand, the depth
// of field and the interface bar's dream-world look, all four together.
void SetDreamWorld(bool in)
{
    w4::SetGameMode(in ? AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE : AiUserControls::GAME_MODE_FREE_LOOK);
    FadeHand(!in);
    if (AiOptionsManager::HasInstance())
        AiOptionsManager::GetInstance().EnableDOF(!in);
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().EnableDreamworld(in);
}

} // namespace

Ai* w4_z06_n330::Create() { return CreateLogic<w4_z06_n330>(); }

void w4_z06_n330::OnActivate()
{
    Connect(EngineGetSignalDoFrame(), this, &w4_z06_n330::OnFirstFrame, kZ06N330FrameLevel);
}

void w4_z06_n330::OnFirstFrame(uint32_t, uint32_t)
{
    SetDreamWorld(true);
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z06_n330::OnFirstFrame);
}

void w4_z06_n330::OnDesactivate()
{
    SetDreamWorld(false);
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z06_n330::OnFirstFrame);
}

} // namespace ai
