/*
 * Implements a counting semaphore with a mutex-guarded count and a condition variable, both in
 * opaque storage. Wait sleeps until it can take one unit, and Post adds units and wakes sleepers.
 */
#include <base/Semaphore.h>

#include "PthreadStorage.h"

namespace oxa {

// A negative initial count is treated as 0.
Semaphore::Semaphore(int32_t initialCount) : m_Count(initialCount < 0 ? 0 : initialCount)
{
    pthread_mutex_init(native::MutexOf(m_Mutex), nullptr);
    pthread_cond_init(native::ConditionOf(m_Condition), nullptr);
}

Semaphore::~Semaphore()
{
    pthread_cond_destroy(native::ConditionOf(m_Condition));
    pthread_mutex_destroy(native::MutexOf(m_Mutex));
}

void Semaphore::Wait()
{
    pthread_mutex_lock(native::MutexOf(m_Mutex));
    // The wait releases the mutex so that Post can get in, and the loop copes with spurious
    // wake-ups and units taken by others.
    while (m_Count <= 0)
        pthread_cond_wait(native::ConditionOf(m_Condition), native::MutexOf(m_Mutex));
    --m_Count;
    pthread_mutex_unlock(native::MutexOf(m_Mutex));
}

void Semaphore::Post(int32_t n)
{
    if (n <= 0)
        return;
    pthread_mutex_lock(native::MutexOf(m_Mutex));
    // Like the platform semaphore, a post that would pass the maximum count is
    // refused whole.
    if (m_Count <= kMaximumCount - n) {
        // With a maximum of M, a post of 3 at count M - 2 changes nothing and wakes nobody.
        m_Count += n;
        if (n == 1)
            pthread_cond_signal(native::ConditionOf(m_Condition));
        else
            pthread_cond_broadcast(native::ConditionOf(m_Condition));
    }
    pthread_mutex_unlock(native::MutexOf(m_Mutex));
}

} // namespace oxa
