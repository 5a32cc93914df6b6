/*
 * Measures time in clock ticks, as the sum of the finished stretches plus, while running, the
 * stretch since the last start. The reading methods convert that sum to seconds, milliseconds or
 * microseconds, rounding down.
 */
#include <base/Clock.h>
#include <base/StopWatch.h>

namespace oxa {

namespace {

// ticks / ticksPerUnit. A clock slower than one tick per unit has a per-unit
// value of 0; the units are then computed from the frequency itself.
uint64_t TicksToUnits(uint64_t ticks, uint64_t ticksPerUnit, uint64_t unitsPerSecond)
{
    // With 1000 ticks per millisecond, 5500 ticks give 5.
    if (ticksPerUnit != 0)
        return ticks / ticksPerUnit;
    const uint64_t frequency = Clock::GetFrequency();
    if (frequency == 0)
        return 0;
    // The product needs 128 bits because large tick counts would overflow 64. At 32768 ticks per
    // second, 16384 ticks give 16384 * 1000000 / 32768 = 500000 microseconds.
    return static_cast<uint64_t>(static_cast<unsigned __int128>(ticks) * unitsPerSecond / frequency);
}

} // namespace

StopWatch::StopWatch(bool start) : m_StartTick(kNeverStarted), m_AccumulatedTicks(0), m_Running(false)
{
    if (start)
        Start();
}

void StopWatch::Start()
{
    m_StartTick = Clock::Read();
    m_Running = true;
}

void StopWatch::ReStart()
{
    m_AccumulatedTicks = 0;
    Start();
}

void StopWatch::Stop()
{
    if (m_StartTick != kNeverStarted)
        m_AccumulatedTicks += Clock::Read() - m_StartTick;
    m_Running = false;
}

// Loads a given tick count and leaves the watch stopped, so a Read straight afterwards returns
// that count.
void StopWatch::Reset(uint64_t ticks)
{
    m_AccumulatedTicks = ticks;
    m_Running = false;
}

uint64_t StopWatch::Read() const
{
    if (!m_Running)
        return m_AccumulatedTicks;
    // The running stretch is added to the result only, so reading does not disturb the
    // measurement.
    return m_AccumulatedTicks + (Clock::Read() - m_StartTick);
}

uint64_t StopWatch::ReadInSecond() const
{
    const uint64_t frequency = Clock::GetFrequency();
    return frequency ? Read() / frequency : 0;
}

uint64_t StopWatch::ReadInMilliSecond() const
{
    return TicksToUnits(Read(), Clock::GetFrequencyInMilliSecond(), 1000u);
}

uint64_t StopWatch::ReadInMicroSecond() const
{
    return TicksToUnits(Read(), Clock::GetFrequencyInMicroSecond(), 1000000u);
}

} // namespace oxa
