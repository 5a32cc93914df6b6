#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Init.h>
#include <ozm_aisdk/TimerManager.h>

namespace ai {

void RegisterCommandsAll()
{
    // The command language registers its commands here.
}

void Init()
{
    RegisterCommandsAll();
    TimerManager::GetInstance();
    Ai::RegisterLoader();
}

} // namespace ai
