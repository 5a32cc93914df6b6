#pragma once

// The energy charges' delays as they travel between the tutorial device and
// its neighbour: the time a delay timer has left when the node is left.

#include <ozm_ai_w3/OwnedFader.h>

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

// A delay's tick with the statuette charged: the timer that did not run the
// stone's delay stops (`lastId` names the one that did), and the charge runs
// down by one, its fader following. Returns whether the statuette is empty.
inline bool RunStatuetteDown(uint32_t lastId, Timer& delay1, Timer& delay2, OwnedFader& fader, uint32_t& charge)
{
    if (lastId == 1 && delay2.IsStarted())
        delay2.Stop();
    else if (lastId == 2 && delay1.IsStarted())
        delay1.Stop();
    if (charge > 1) {
        fader.FadeTo(charge);
        --charge;
        return false;
    }
    fader.FadeTo(0);
    charge = 0;
    return true;
}

} // namespace ai::w3
