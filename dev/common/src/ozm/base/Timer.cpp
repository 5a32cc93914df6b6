#include <ozm_base/Timer.h>

namespace ozm_base {

Timer::Timer(EngineSignal& engineSignal, uint32_t tick, bool start)
    : m_Tick(tick), m_EngineSignal(engineSignal), m_EngineSlot(this, &Timer::OnEngineDoFrame)
{
    if (start)
        Start();
}

Timer::Timer(const Timer& other)
    : m_Elapsed(other.m_Elapsed), m_Tick(other.m_Tick), m_EngineSignal(other.m_EngineSignal),
      m_EngineSlot(this, &Timer::OnEngineDoFrame)
{
}

Timer::~Timer()
{
    // A client may end the timer from inside its own call: tell the call.
    if (m_EndedDuringCall)
        *m_EndedDuringCall = true;
    m_EngineSlot.Disconnect();
    m_Signal.DisconnectAll();
}

void Timer::Start()
{
    m_EngineSlot.Disconnect();
    m_EngineSignal.Connect(m_EngineSlot, kEngineLevel);
}

void Timer::Stop()
{
    m_EngineSlot.Disconnect();
}

void Timer::OnEngineDoFrame(const uint32_t timeStep, const uint32_t)
{
    m_Elapsed += timeStep;
    if (m_Elapsed <= m_Tick)
        return;
    // The slots may destroy the timer, which is not touched after that.
    // Calls may nest (a slot driving the engine's frame), so the outer
    // call's flag is kept and told in turn, also when a slot throws.
    struct CallScope {
        explicit CallScope(Timer& timer) : m_Timer(timer), m_Outer(timer.m_EndedDuringCall)
        {
            timer.m_EndedDuringCall = &m_Ended;
        }
        ~CallScope()
        {
            if (!m_Ended)
                m_Timer.m_EndedDuringCall = m_Outer;
            else if (m_Outer)
                *m_Outer = true;
        }
        Timer& m_Timer;
        bool* const m_Outer;
        bool m_Ended = false;
    } scope(*this);
    m_Signal.Emit(*this);
    if (!scope.m_Ended)
        m_Elapsed = 0;
}

} // namespace ozm_base
