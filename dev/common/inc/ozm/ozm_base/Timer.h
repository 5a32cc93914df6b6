#pragma once

#include <base/AllocationOperators.h>
#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>

namespace ozm_base {

// A periodic event driven by the engine's frame signal rather than by the
// system clock: the timer adds up the frame times it is given and fires its
// own signal each time the sum exceeds its period (at most once a frame; the
// time beyond the period is dropped).
class Timer {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    // The engine's per-frame signal: (time step in ms, frame number).
    using EngineSignal = oxa::Signal<oxa::DescArg2<void, const uint32_t, const uint32_t>, 10>;
    using TimerSignal = oxa::Signal<oxa::DescArg1<void, Timer&>, 1>;
    // The priority level of the engine signal the timer listens at.
    static constexpr uint32_t kEngineLevel = 5;

    Timer(EngineSignal& engineSignal, uint32_t tick, bool start);
    // Same period, elapsed time and engine signal; stopped, no slots.
    Timer(const Timer& other);
    Timer& operator=(const Timer&) = delete;
    // Stops the timer and disconnects every slot of its signal.
    ~Timer();

    void Start();
    void Stop();
    bool IsStarted() const { return m_EngineSlot.IsConnected(); }
    void Reset() { m_Elapsed = 0; }
    void SetTick(uint32_t tick) { m_Tick = tick; }
    uint32_t GetTick() const { return m_Tick; }
    uint32_t GetElapsed() const { return m_Elapsed; }

    // Clients connect their slots here; it is emitted with the timer.
    TimerSignal& GetSignal() { return m_Signal; }

private:
    void OnEngineDoFrame(const uint32_t timeStep, const uint32_t frame);

    TimerSignal m_Signal;
    uint32_t m_Elapsed = 0;
    uint32_t m_Tick;
    EngineSignal& m_EngineSignal;
    EngineSignal::Descriptor::FunctionMember<Timer> m_EngineSlot;
    // Set while the timer's signal is being emitted: the destructor marks it.
    bool* m_EndedDuringCall = nullptr;
};

} // namespace ozm_base
