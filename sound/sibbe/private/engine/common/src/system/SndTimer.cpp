/*
 * Measures elapsed time from stored clock stamps: a running timer is never updated, its reading is
 * the current clock minus its start. Pausing adds a second stamp that freezes the reading, and
 * resuming shifts the start past the gap. All stamps come from one process-wide clock pointer,
 * which is atomic, while the timer's own fields are plain, so calls on one timer must not overlap
 * between threads.
 */
#include "system/SndCheck.h"
#include "system/SndTimerClock.h"

#include <sibbe/SndTimer.h>

#include <base/Clock.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

constexpr const char* kTimerSource = "sndtimer";
constexpr const char* kInvalidTimer = "Invalid timer.";

struct SndTimer {
    int32_t bPaused;
    uint64_t ulStart;      // microseconds
    uint64_t ulPauseStart; // microseconds, while paused
};

uint64_t ReadMonotonicClock() { return oxa::Clock::Read() / oxa::Clock::GetFrequencyInMicroSecond(); }

std::atomic<SndMicrosecondClock> g_pfnClock{nullptr};

bool IsValid(SndTimerHandle hTimer) { return hTimer != 0 && hTimer != SND_C_INVALID_TIMER; }

SndTimer* ToTimer(SndTimerHandle hTimer) { return reinterpret_cast<SndTimer*>(hTimer); }

} // namespace

uint64_t SND_fn_ulReadTimerClock()
{
    const SndMicrosecondClock pfnClock = g_pfnClock.load(std::memory_order_acquire);
    return pfnClock ? pfnClock() : ReadMonotonicClock();
}

SndMicrosecondClock SND_fn_pfnSetTimerClock(SndMicrosecondClock pfnClock)
{
    // The result is null when the monotonic clock was in use, so passing it back in restores
    // whichever clock was active.
    return g_pfnClock.exchange(pfnClock, std::memory_order_acq_rel);
}

SndTimerHandle SND_fn_lCreateTimer()
{
    // The engine's plain allocator; the handle is the timer's address.
    auto* pTimer = static_cast<SndTimer*>(std::malloc(sizeof(SndTimer)));
    if (!pTimer)
        return SND_C_INVALID_TIMER;
    new (pTimer) SndTimer{0, SND_fn_ulReadTimerClock(), 0};
    return reinterpret_cast<SndTimerHandle>(pTimer);
}

SndReal SND_fn_rGetCurrentTime(SndTimerHandle hTimer)
{
    if (!SND_M_CHECK(IsValid(hTimer), kTimerSource, kInvalidTimer))
        return 0;
    const SndTimer* pTimer = ToTimer(hTimer);
    const uint64_t ulNow = pTimer->bPaused ? pTimer->ulPauseStart : SND_fn_ulReadTimerClock();
    const uint64_t ulElapsed = ulNow - pTimer->ulStart;
    // Past 32768 s the reading holds at the largest 16.16 value.
    return SND_fn_rRealFromFloat(static_cast<float>(ulElapsed) / 1000000.0f);
}

void SND_fn_vPauseTimer(SndTimerHandle hTimer)
{
    if (!SND_M_CHECK(IsValid(hTimer), kTimerSource, kInvalidTimer))
        return;
    SndTimer* pTimer = ToTimer(hTimer);
    // A second pause must keep the first stamp; overwriting it would count the time between the
    // two calls as running.
    if (pTimer->bPaused)
        return;
    pTimer->ulPauseStart = SND_fn_ulReadTimerClock();
    pTimer->bPaused = 1;
}

void SND_fn_vResumeTimer(SndTimerHandle hTimer)
{
    if (!SND_M_CHECK(IsValid(hTimer), kTimerSource, kInvalidTimer))
        return;
    SndTimer* pTimer = ToTimer(hTimer);
    if (!pTimer->bPaused)
        return;
    // Moves the start by the length of the pause. With start 100, pause at 400 and resume at 1000,
    // the start becomes 700, so the reading continues from 300.
    pTimer->ulStart += SND_fn_ulReadTimerClock() - pTimer->ulPauseStart;
    pTimer->bPaused = 0;
}

void SND_fn_vResetTimer(SndTimerHandle) {}

void SND_fn_vDestroyTimer(SndTimerHandle hTimer)
{
    if (!SND_M_CHECK(IsValid(hTimer), kTimerSource, kInvalidTimer))
        return;
    std::free(ToTimer(hTimer));
}
