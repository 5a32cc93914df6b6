#include <ozm_tavik/Interpolator.h>

namespace tavik {

const ozm_base::Class Interpolator::ms_class("Interpolator", &Resource::ms_class, 0, nullptr);

Interpolator::Interpolator()
{
    m_FrameSlot.Set(this, &Interpolator::DoFrameFunc);
}

Interpolator::Interpolator(uint32_t duration, bool loop) : Interpolator()
{
    Duration(static_cast<float>(duration));
    m_Loop = loop;
}

void Interpolator::CopySettingsTo(Interpolator& clone) const
{
    clone.Duration(m_Duration);
    clone.Loop(m_Loop);
    clone.Paused(m_Paused);
    clone.TimeWarpFactor(m_TimeWarpFactor);
}

void Interpolator::Reset()
{
    m_Time = 0.0f;
}

void Interpolator::Evaluate(float time)
{
    ozm_base::Any value;
    Evaluate(time, value);
    BroadcastValue(value);
}

void Interpolator::Play()
{
    if (m_Playing)
        return;
    if (m_Paused) {
        m_Paused = false;
        m_FrameSlot.Enable();
    }
    // Connected afresh at the front of its level, so that an interpolator
    // started later is advanced earlier within a frame.
    m_FrameSlot.Disconnect();
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, kFrameLevel);
    OnPlay();
    m_Playing = true;
}

void Interpolator::Stop()
{
    if (!m_Playing)
        return;
    m_FrameSlot.Disable();
    OnStop();
    m_Playing = false;
}

void Interpolator::Paused(bool paused)
{
    m_Paused = paused;
    if (paused)
        m_FrameSlot.Disable();
    else
        m_FrameSlot.Enable();
}

void Interpolator::ResPause()
{
    Resource::ResPause();
    if (m_Paused || !m_Playing)
        return;
    m_Paused = true;
    m_FrameSlot.Disable();
    m_PausedByResource = true;
}

void Interpolator::ResResume()
{
    Resource::ResResume();
    if (!m_PausedByResource)
        return;
    m_PausedByResource = false;
    m_Paused = false;
    // Stopped while its context was paused: it stays stopped.
    if (m_Playing)
        m_FrameSlot.Enable();
}

void Interpolator::DoFrameFunc(uint32_t step, uint32_t)
{
    m_Time += static_cast<float>(step) / m_TimeWarpFactor;
    bool ended = false;
    if (m_Time >= m_Duration) {
        if (m_Loop) {
            m_Time -= m_Duration;
        } else {
            m_Time = m_Duration;
            ended = true;
        }
    }
    // The end value is always broadcast before the finished signal.
    Evaluate(m_Time);
    if (ended) {
        Stop();
        InterpolatorFinishedSignal.Emit(this);
    }
}

} // namespace tavik
