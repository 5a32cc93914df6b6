#include <base/Clock.h>

#include "NativeClock.h"

namespace oxa {

namespace {

// The monotonic clock counts in microseconds: exact per-millisecond and
// per-microsecond values, and 64 bits last for half a million years.
constexpr uint64_t kMicrosecondFrequency = 1000000u;

} // namespace

Clock* Clock::ms_SingletonInstance = nullptr;

ClockNative::ClockNative() : m_Frequency(kMicrosecondFrequency) {}

uint64_t ClockNative::ReadClock() { return native::MonotonicMicroseconds(); }

void ClockNative::Resample() { m_Frequency = kMicrosecondFrequency; }

Clock::Clock()
    : m_TicksPerMilliSecond(GetClockFrequency() / 1000u), m_TicksPerMicroSecond(GetClockFrequency() / 1000000u)
{
}

// The clock is also read after its singleton has gone at exit: the counter
// needs no instance, and the frequency then is the platform's.
uint64_t Clock::Read()
{
    GetSingletonInstance();
    return ReadClock();
}

uint64_t Clock::GetFrequency()
{
    const Clock* clock = GetSingletonInstance();
    return clock ? clock->GetClockFrequency() : kMicrosecondFrequency;
}

uint64_t Clock::GetFrequencyInMilliSecond()
{
    const Clock* clock = GetSingletonInstance();
    return clock ? clock->m_TicksPerMilliSecond : kMicrosecondFrequency / 1000u;
}

uint64_t Clock::GetFrequencyInMicroSecond()
{
    const Clock* clock = GetSingletonInstance();
    return clock ? clock->m_TicksPerMicroSecond : kMicrosecondFrequency / 1000000u;
}

} // namespace oxa
