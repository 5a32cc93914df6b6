#pragma once

#include <sibbe/SndReal.h>

#include <cstdint>

// Timers of the sound engine on the monotonic clock. A handle is the timer's
// address; 0 and SND_C_INVALID_TIMER are never valid handles.
using SndTimerHandle = intptr_t;

constexpr SndTimerHandle SND_C_INVALID_TIMER = -2;

// A running timer started now; SND_C_INVALID_TIMER when it cannot be allocated.
SndTimerHandle SND_fn_lCreateTimer();
// Seconds elapsed while running, in 16.16, held at the largest value.
SndReal SND_fn_rGetCurrentTime(SndTimerHandle hTimer);
void SND_fn_vPauseTimer(SndTimerHandle hTimer);
void SND_fn_vResumeTimer(SndTimerHandle hTimer);
// Has no effect on this platform.
void SND_fn_vResetTimer(SndTimerHandle hTimer);
void SND_fn_vDestroyTimer(SndTimerHandle hTimer);
