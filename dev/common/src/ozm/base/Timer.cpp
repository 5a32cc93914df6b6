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
    if (m_Elapsed > m_Tick) {
        m_Signal.Emit(*this);
        m_Elapsed = 0;
    }
}

} // namespace ozm_base
