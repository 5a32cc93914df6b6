#pragma once

#include <cstdint>

// The microsecond clock the sound timers read: the base library's monotonic
// clock, unless another was installed (tests install one they step by hand).
using SndMicrosecondClock = uint64_t (*)();

uint64_t SND_fn_ulReadTimerClock();
// Installs a clock, or the monotonic clock again for null; returns the one it
// replaces.
SndMicrosecondClock SND_fn_pfnSetTimerClock(SndMicrosecondClock pfnClock);
