#pragma once

// The energy charges' delays as they travel between the tutorial device and
// its neighbour: the time a delay timer has left when the node is left.

#include <ozm_aisdk/Timer.h>

#include <cstdint>

namespace ai::w3 {

// A stopped timer has none left, nor one that has counted past its tick
// (restarted with a shorter one).
inline uint32_t RemainingDelay(const Timer& timer)
{
    if (!timer.IsStarted())
        return 0;
    return timer.GetTick() > timer.GetElapsed() ? timer.GetTick() - timer.GetElapsed() : 0;
}

} // namespace ai::w3
