#pragma once

#include <base/InstanceManager.h>

#include <cstdint>

namespace oxa {

// The platform counter: the monotonic clock, read in microseconds.
class ClockNative {
public:
    ClockNative();
    ClockNative(const ClockNative&) = default;
    ClockNative& operator=(const ClockNative&) = default;

protected:
    ~ClockNative() = default;

    // The current counter value, in ticks from an arbitrary origin.
    static uint64_t ReadClock();
    uint64_t GetClockFrequency() const { return m_Frequency; }
    // Reads the frequency from the platform again.
    void Resample();

private:
    uint64_t m_Frequency; // ticks per second
};

// The system's high-resolution time base. The per-millisecond and
// per-microsecond tick counts are the truncated quotients of the frequency, and
// every conversion divides by them.
class Clock : public ClockNative {
public:
    static Clock* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static Clock* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    // The current counter value, in ticks from an arbitrary origin.
    static uint64_t Read();
    // Ticks per second.
    static uint64_t GetFrequency();
    // Ticks per millisecond, truncated.
    static uint64_t GetFrequencyInMilliSecond();
    // Ticks per microsecond, truncated.
    static uint64_t GetFrequencyInMicroSecond();

private:
    friend class SingletonCreator;

    Clock();
    ~Clock() = default;

    static Clock* CreateSingletonInstance() { return SingletonCreator::CreateStatic<Clock>(); }

    static Clock* ms_SingletonInstance;

    uint64_t m_TicksPerMilliSecond;
    uint64_t m_TicksPerMicroSecond;
};

} // namespace oxa
