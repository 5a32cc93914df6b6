/*
 * Keeps a list of timers that are paused and resumed together when the context's pause and
 * resume-end signals fire. The single instance is built by the first GetInstance call, connects
 * itself to both signals and is deleted at exit. The list holds plain pointers and does not own
 * the timers, so a timer has to be taken off it before it is destroyed.
 */
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Timer.h>
#include <ozm_aisdk/TimerManager.h>

#include <base/CriticalSection.h>
#include <base/InstanceManager.h>

#include <algorithm>

namespace ai {

TimerManager* TimerManager::ms_instance = nullptr;

namespace {

// Destroys the manager at exit.
struct TimerExitDestruction {
    ~TimerExitDestruction() { TimerManager::DestroyInstance(); }
};

} // namespace

TimerManager* TimerManager::GetInstance()
{
    if (ms_instance)
        return ms_instance;
    // The lock is made before the exit hook, so it outlives it.
    oxa::CriticalSection* section = oxa::InstanceManager::GetCriticalSection();
    static TimerExitDestruction atExit;
    oxa::ScopedLock lock(section);
    // Another thread may have built the manager while this one waited for the lock, so the pointer
    // is tested again.
    if (!ms_instance)
        new TimerManager(); // the constructor publishes itself
    return ms_instance;
}

void TimerManager::DestroyInstance()
{
    oxa::ScopedLock lock(oxa::InstanceManager::GetCriticalSection());
    // The destructor sets the pointer back to null, so a repeated call deletes null, which does
    // nothing.
    delete ms_instance;
}

TimerManager::TimerManager()
    : m_PauseSlot(this, &TimerManager::OnContextPause), m_ResumeSlot(this, &TimerManager::OnContextResumeEnd)
{
    ms_instance = this;
    ContextGetSignalPause().Connect(m_PauseSlot);
    ContextGetSignalRequestResumeEnd().Connect(m_ResumeSlot);
}

TimerManager::~TimerManager()
{
    ms_instance = nullptr;
    m_Timers.clear();
    m_PauseSlot.Disconnect();
    m_ResumeSlot.Disconnect();
}

void TimerManager::AddTimer(Timer* timer)
{
    // A timer started again while listed is not added twice, so one pause reaches it once.
    if (timer && !IsListed(timer))
        m_Timers.push_back(timer);
}

void TimerManager::RemoveTimer(Timer* timer)
{
    // A timer that is not listed erases nothing, so stopping a timer and then destroying it is
    // fine.
    m_Timers.erase(std::remove(m_Timers.begin(), m_Timers.end(), timer), m_Timers.end());
}

bool TimerManager::IsListed(const Timer* timer) const
{
    return std::find(m_Timers.begin(), m_Timers.end(), timer) != m_Timers.end();
}

void TimerManager::Pause()
{
    if (m_Paused)
        return;
    for (Timer* timer : m_Timers)
        timer->Pause();
    m_Paused = true;
}

void TimerManager::Resume()
{
    if (!m_Paused)
        return;
    for (Timer* timer : m_Timers)
        timer->Resume();
    m_Paused = false;
}

void TimerManager::OnContextPause(uint32_t, uint32_t, uint32_t)
{
    Pause();
}

void TimerManager::OnContextResumeEnd(uint32_t, uint32_t, uint32_t)
{
    Resume();
}

} // namespace ai
