#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Timer.h>
#include <ozm_aisdk/TimerManager.h>

namespace ai {

namespace {

// Points the timer's destruction flag at a flag of the running emission
// for its length, whatever leaves it; a timer destroyed meanwhile is told
// to the emission around this one too.
class EmissionScope {
public:
    explicit EmissionScope(bool*& slot) : m_Slot(slot), m_Outer(slot) { m_Slot = &m_Destroyed; }
    ~EmissionScope()
    {
        if (m_Destroyed) {
            if (m_Outer)
                *m_Outer = true;
            return; // the slot went with the timer
        }
        m_Slot = m_Outer;
    }
    EmissionScope(const EmissionScope&) = delete;
    EmissionScope& operator=(const EmissionScope&) = delete;

    bool Destroyed() const { return m_Destroyed; }

private:
    bool*& m_Slot;
    bool* m_Outer;
    bool m_Destroyed = false;
};

} // namespace

Timer::Timer(uint32_t tick, bool start, eTimerType type)
    : m_Type(type), m_Tick(tick), m_FrameSlot(this, &Timer::OnEngineDoFrame)
{
    if (start)
        Start();
}

Timer::Timer(const Timer& other)
    : TimerSignal(), m_Elapsed(other.m_Elapsed), m_Type(other.m_Type), m_Paused(other.m_Paused),
      m_Tick(other.m_Tick), m_FrameSlot(this, &Timer::OnEngineDoFrame)
{
}

Timer& Timer::operator=(const Timer& other)
{
    // The target keeps its own handlers and its connection to the frame.
    m_Elapsed = other.m_Elapsed;
    m_Type = other.m_Type;
    m_Paused = other.m_Paused;
    m_Tick = other.m_Tick;
    return *this;
}

Timer::~Timer()
{
    if (m_Destroyed)
        *m_Destroyed = true;
    if (TimerManager* manager = TimerManager::GetInstanceFast())
        manager->RemoveTimer(this);
    m_FrameSlot.Disconnect();
    // The signal's destructor disconnects the handlers.
}

void Timer::Start()
{
    if (m_Type == TIMER_TYPE_CONTEXT)
        TimerManager::GetInstance()->AddTimer(this);
    // A restarted timer moves to the front of its level.
    m_FrameSlot.Disconnect();
    EngineGetSignalDoFrame().Connect(m_FrameSlot, kFrameLevel);
}

void Timer::Stop()
{
    if (m_Type == TIMER_TYPE_CONTEXT) {
        if (TimerManager* manager = TimerManager::GetInstanceFast())
            manager->RemoveTimer(this);
    }
    m_FrameSlot.Disconnect();
}

void Timer::OnEngineDoFrame(uint32_t timeStep, uint32_t)
{
    if (m_Paused)
        return;
    m_Elapsed += timeStep;
    if (m_Elapsed <= m_Tick)
        return;
    {
        EmissionScope scope(m_Destroyed);
        Emit(*this);
        if (scope.Destroyed())
            return;
    }
    // Whatever the handlers did (stop, reset, restart, retick), the count
    // starts again from 0; the part beyond the tick is dropped.
    m_Elapsed = 0;
}

} // namespace ai
