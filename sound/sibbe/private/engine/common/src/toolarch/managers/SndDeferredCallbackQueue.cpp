/*
 * Holds callbacks in arrival order until a thread that can take the sound region runs them. Push
 * and Clear change the entries under the queue's own lock and publish their number in an atomic,
 * which lets TryDrain turn away from an empty queue without locking. TryDrain holds the sound
 * region for the whole run but the queue's lock only while it takes a pair off.
 */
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
    // Stored while the lock is held, so counts are published in the same order as the changes they
    // describe.
    m_ulCount.store(m_Entries.size(), std::memory_order_release);
}

bool SndDeferredCallbackQueue::IsEmpty() const { return m_ulCount.load(std::memory_order_acquire) == 0; }

bool SndDeferredCallbackQueue::TryDrain()
{
    // The order matters: the region is tried only when there is work, and is held from here if the
    // test passes.
    if (IsEmpty() || !TryEnterCriticalSectionThreadSnd())
        return false;
    // Entered above: left on every way out, also when a call throws.
    struct Leave {
        ~Leave() { SND_fn_vQuitCriticalSectionThreadSnd(); }
    } leave;
    for (;;) {
        Entry stEntry;
        {
            // The pair leaves the queue before it runs, so a call may queue more.
            oxa::ScopedLock lock(m_Lock);
            if (m_Entries.empty())
                break;
            stEntry = m_Entries.front();
            m_Entries.pop_front();
            m_ulCount.store(m_Entries.size(), std::memory_order_release);
        }
        // A pair with a null function is used up without a call.
        if (stEntry.pfnCallback)
            stEntry.pfnCallback(stEntry.pvArgument);
    }
    return true;
}

void SndDeferredCallbackQueue::Clear()
{
    oxa::ScopedLock lock(m_Lock);
    m_Entries.clear();
    m_ulCount.store(0, std::memory_order_release);
}
