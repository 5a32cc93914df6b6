#include <ozm_aisdk/Engine.h>

namespace ai {

tavik::Engine::DoFrameSignalType& EngineGetSignalDoFrame()
{
    return tavik::Engine::GetSingletonInstance()->SignalDoFrame;
}

} // namespace ai
