#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/DescArg.h>

#include <cstdint>

namespace ai {

class Timer;

// Pauses the started timers of the default type while the current context
// is paused: from the start of the pause to the end of the resume.
class TimerManager {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    // The manager, made on first use under the instance lock.
    static TimerManager* GetInstance();
    // The manager if it exists, null otherwise.
    static TimerManager* GetInstanceFast() { return ms_instance; }
    // Destroys the manager (exit, tests); the next GetInstance makes a new one.
    static void DestroyInstance();

    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    void AddTimer(Timer* timer);
    void RemoveTimer(Timer* timer);
    bool IsListed(const Timer* timer) const;
    uint32_t GetTimerCount() const { return static_cast<uint32_t>(m_Timers.size()); }
    void Pause();
    void Resume();
    bool IsPaused() const { return m_Paused; }

private:
    using ContextSlot = oxa::DescArg3<void, uint32_t, uint32_t, uint32_t>::FunctionMember<TimerManager>;

    TimerManager();
    // Forgets the timers without touching them.
    ~TimerManager();

    void OnContextPause(uint32_t world, uint32_t zone, uint32_t node);
    void OnContextResumeEnd(uint32_t world, uint32_t zone, uint32_t node);

    static TimerManager* ms_instance;

    ContextSlot m_PauseSlot;
    ContextSlot m_ResumeSlot;
    oxa::Vector<Timer*> m_Timers;
    bool m_Paused = false;
};

} // namespace ai
