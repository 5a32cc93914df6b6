#pragma once

#include <base/AllocationOperators.h>
#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>

namespace ai {

class Timer;
using TimerSignal = oxa::Signal<oxa::DescArg1<void, Timer&>, 1>;

// Counts the milliseconds of the engine's frames while started and fires
// (emits itself) on the first frame the count passes the tick; the count
// then starts again from 0. Handlers connect to the timer itself.
//
// A timer of the default type is listed with the timer manager while
// started, so that it stops counting while the current context is paused;
// a timer of another type counts through pauses.
class Timer : public TimerSignal {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    enum eTimerType : uint32_t { TIMER_TYPE_CONTEXT = 0, TIMER_TYPE_FREE = 1 };

    // The engine's per-frame level that timers count at.
    static constexpr uint32_t kFrameLevel = 5;

    explicit Timer(uint32_t tick = 1000, bool start = false, eTimerType type = TIMER_TYPE_CONTEXT);
    // Tick, type, elapsed time and paused flag; no handlers, not started.
    Timer(const Timer& other);
    Timer& operator=(const Timer& other);
    // Leaves the manager whatever the type, stops, then disconnects every
    // handler.
    ~Timer();

    // (Re)connects to the frame at the front of its level; the elapsed
    // time stays.
    void Start();
    void Stop();
    void Reset() { m_Elapsed = 0; }
    void SetTick(uint32_t tick) { m_Tick = tick; }
    uint32_t GetTick() const { return m_Tick; }
    // Takes effect at the next Start or Stop.
    void SetType(eTimerType type) { m_Type = type; }
    eTimerType GetType() const { return m_Type; }
    bool IsStarted() const { return m_FrameSlot.IsConnected(); }
    uint32_t GetElapsed() const { return m_Elapsed; }
    bool IsPaused() const { return m_Paused; }

protected:
    friend class TimerManager;
    void Pause() { m_Paused = true; }
    void Resume() { m_Paused = false; }

private:
    using FrameSlot = oxa::DescArg2<void, uint32_t, uint32_t>::FunctionMember<Timer>;

    void OnEngineDoFrame(uint32_t timeStep, uint32_t frame);

    uint32_t m_Elapsed = 0;
    eTimerType m_Type;
    bool m_Paused = false;
    uint32_t m_Tick;
    FrameSlot m_FrameSlot;
    // Set while the timer emits: its destruction (by a handler) is written
    // there, so that the emission touches nothing of it afterwards.
    bool* m_Destroyed = nullptr;
};

} // namespace ai
