/*
 * Starts the logic layer: commands first, then timers, then the resource loader.
 */
#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Init.h>
#include <ozm_aisdk/TimerManager.h>

namespace ai {

void Init()
{
    RegisterCommandsAll();
    TimerManager::GetInstance();
    Ai::RegisterLoader();
}

} // namespace ai
