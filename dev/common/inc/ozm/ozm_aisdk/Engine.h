#pragma once

#include <ozm_tavik/Engine.h>

namespace ai {

// The engine's per-frame signal: (time step ms, frame number), ten levels.
tavik::Engine::DoFrameSignalType& EngineGetSignalDoFrame();

} // namespace ai
