#pragma once

#include <cstdint>

namespace oxa {

// Measures elapsed time over one or more runs, in ticks of oxa::Clock.
class StopWatch {
public:
    // Starts at once when asked; otherwise stopped with nothing accumulated.
    explicit StopWatch(bool start = false);

    bool IsStarted() const { return m_Running; }

    // Starts a run; a run in progress is dropped, the accumulated ticks stay.
    void Start();
    // Clears the accumulated ticks and starts a run.
    void ReStart();
    // Adds the ticks since the last start. Stopping again adds them again; a
    // watch that was never started adds nothing.
    void Stop();
    // Stops the watch holding `ticks`; the last start is kept.
    void Reset(uint64_t ticks);

    // The accumulated ticks, plus the current run while running.
    uint64_t Read() const;
    // Read converted by truncating division by the clock's ticks per second,
    // per millisecond and per microsecond.
    uint64_t ReadInSecond() const;
    uint64_t ReadInMilliSecond() const;
    uint64_t ReadInMicroSecond() const;

private:
    // The start tick of a watch that has never been started.
    static constexpr uint64_t kNeverStarted = ~uint64_t{0};

    uint64_t m_StartTick;
    uint64_t m_AccumulatedTicks;
    bool m_Running;
};

} // namespace oxa
