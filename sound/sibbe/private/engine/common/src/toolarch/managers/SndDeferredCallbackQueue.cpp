#include "toolarch/managers/SndDeferredCallbackQueue.h"

#include <sibbe/SndThread.h>

SndDeferredCallbackQueue& SndDeferredCallbackQueue::GetManagerQueue()
{
    static SndDeferredCallbackQueue s_Queue;
    return s_Queue;
}

void SndDeferredCallbackQueue::Push(Callback pfnCallback, void* pvArgument)
{
    oxa::ScopedLock lock(m_Lock);
    m_Entries.push_back(Entry{pfnCallback, pvArgument});
}

bool SndDeferredCallbackQueue::IsEmpty() const
{
    oxa::ScopedLock lock(m_Lock);
    return m_Entries.empty();
}

void SndDeferredCallbackQueue::Drain()
{
    SndSoundRegionLock soundRegion;
    for (;;) {
        Entry stEntry;
        {
            // The pair leaves the queue before it runs, so a call may queue more.
            oxa::ScopedLock lock(m_Lock);
            if (m_Entries.empty())
                break;
            stEntry = m_Entries.front();
            m_Entries.pop_front();
        }
        if (stEntry.pfnCallback)
            stEntry.pfnCallback(stEntry.pvArgument);
    }
}

void SndDeferredCallbackQueue::Clear()
{
    oxa::ScopedLock lock(m_Lock);
    m_Entries.clear();
}
