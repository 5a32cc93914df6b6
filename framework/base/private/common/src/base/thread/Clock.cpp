#include <base/Clock.h>

#include <time.h>

namespace oxa {

namespace {

// The monotonic clock counts in microseconds: exact per-millisecond and
// per-microsecond values, and 64 bits last for half a million years.
constexpr uint64_t kMicrosecondFrequency = 1000000u;

} // namespace

Clock* Clock::ms_SingletonInstance = nullptr;

ClockNative::ClockNative() : m_Frequency(kMicrosecondFrequency) {}

uint64_t ClockNative::ReadClock()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * kMicrosecondFrequency + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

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
