#include <base/Event.h>

#include "PthreadStorage.h"

namespace oxa {

Event::Event()
{
    pthread_mutex_init(native::MutexOf(m_Mutex), nullptr);
    pthread_cond_init(native::ConditionOf(m_Condition), nullptr);
}

Event::~Event()
{
    pthread_cond_destroy(native::ConditionOf(m_Condition));
    pthread_mutex_destroy(native::MutexOf(m_Mutex));
}

void Event::Pulse()
{
    pthread_mutex_lock(native::MutexOf(m_Mutex));
    ++m_Generation;
    pthread_cond_broadcast(native::ConditionOf(m_Condition));
    pthread_mutex_unlock(native::MutexOf(m_Mutex));
}

void Event::Wait()
{
    pthread_mutex_lock(native::MutexOf(m_Mutex));
    // Waiting for the generation to move on releases exactly the threads that
    // were waiting when the pulse came, and ignores spurious wake-ups.
    const uint64_t generation = m_Generation;
    while (m_Generation == generation)
        pthread_cond_wait(native::ConditionOf(m_Condition), native::MutexOf(m_Mutex));
    pthread_mutex_unlock(native::MutexOf(m_Mutex));
}

} // namespace oxa
