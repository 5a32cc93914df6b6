#include <ozm_tavik/FramePacer.h>

namespace tavik {

void FramePacer::SetFrameRate(uint32_t framesPerSecond)
{
    m_FrameRate = framesPerSecond;
    m_Period = framesPerSecond > 0 ? 1000000u / framesPerSecond : 0;
    m_Started = false;
}

uint32_t FramePacer::ChooseFrameRate(int64_t limit, bool swapWaits, uint32_t refreshRate)
{
    if (limit >= 0)
        return static_cast<uint32_t>(limit > UINT32_MAX ? UINT32_MAX : limit);
    if (swapWaits)
        return 0;
    return refreshRate > 0 ? refreshRate : kDefaultRefreshRate;
}

void FramePacer::EndFrame()
{
    if (m_Period == 0)
        return;
    const uint64_t now = m_Timing.NowMicroseconds();
    if (!m_Started) {
        m_Started = true;
        m_Due = now + m_Period;
        return;
    }
    if (now >= m_Due + m_Period) {
        // Far behind (a load, a pause of the process): no frames in a rush
        // to catch up.
        m_Due = now + m_Period;
        return;
    }
    if (now < m_Due)
        m_Timing.SleepMicroseconds(m_Due - now);
    m_Due += m_Period;
}

} // namespace tavik
