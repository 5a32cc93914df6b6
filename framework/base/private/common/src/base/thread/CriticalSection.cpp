/*
 * Builds the locking classes on pthread mutexes and condition variables. CriticalSection may be
 * locked again by the thread that holds it, while Mutex uses the default, non-recursive kind.
 * Semaphore and Event each pair a mutex with a condition variable: the mutex guards a counter, and
 * waiters sleep on the condition until that counter allows them to go on.
 */
#include <base/CriticalSection.h>

namespace oxa {

CriticalSection::CriticalSection()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    // A recursive mutex lets nested calls lock again, and each Lock needs its own Unlock before
    // another thread can enter.
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_PRIVATE);
    pthread_mutex_init(&m_Mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

CriticalSection::~CriticalSection() { pthread_mutex_destroy(&m_Mutex); }

void CriticalSection::Lock() { pthread_mutex_lock(&m_Mutex); }

void CriticalSection::Unlock() { pthread_mutex_unlock(&m_Mutex); }

Mutex::Mutex() { pthread_mutex_init(&m_Mutex, nullptr); }

Mutex::~Mutex() { pthread_mutex_destroy(&m_Mutex); }

void Mutex::Lock() { pthread_mutex_lock(&m_Mutex); }

void Mutex::Unlock() { pthread_mutex_unlock(&m_Mutex); }

// Returns at once; false means that the mutex was not taken and must not be unlocked.
bool Mutex::TestAndLock() { return pthread_mutex_trylock(&m_Mutex) == 0; }

Semaphore::Semaphore(int32_t initialCount) : m_Count(initialCount < 0 ? 0 : initialCount)
{
    pthread_mutex_init(&m_Mutex, nullptr);
    pthread_cond_init(&m_Condition, nullptr);
}

Semaphore::~Semaphore()
{
    pthread_cond_destroy(&m_Condition);
    pthread_mutex_destroy(&m_Mutex);
}

void Semaphore::Wait()
{
    pthread_mutex_lock(&m_Mutex);
    // The count is tested again after each wake-up, since another thread may have taken the unit
    // first or the wake-up may be spurious.
    while (m_Count <= 0)
        pthread_cond_wait(&m_Condition, &m_Mutex);
    --m_Count;
    pthread_mutex_unlock(&m_Mutex);
}

void Semaphore::Post(int32_t n)
{
    if (n <= 0)
        return;
    pthread_mutex_lock(&m_Mutex);
    // Like the platform semaphore, a post that would pass the maximum count is
    // refused whole.
    if (m_Count <= kMaximumCount - n) {
        // The test above subtracts n from the maximum instead of adding it to the count, so it
        // cannot overflow.
        m_Count += n;
        // One unit can release only one waiter; with several units all waiters wake and those that
        // find the count at zero sleep again.
        if (n == 1)
            pthread_cond_signal(&m_Condition);
        else
            pthread_cond_broadcast(&m_Condition);
    }
    pthread_mutex_unlock(&m_Mutex);
}

Event::Event()
{
    pthread_mutex_init(&m_Mutex, nullptr);
    pthread_cond_init(&m_Condition, nullptr);
}

Event::~Event()
{
    pthread_cond_destroy(&m_Condition);
    pthread_mutex_destroy(&m_Mutex);
}

// A pulse is not remembered: a thread that calls Wait afterwards sleeps until the next one.
void Event::Pulse()
{
    pthread_mutex_lock(&m_Mutex);
    ++m_Generation;
    pthread_cond_broadcast(&m_Condition);
    pthread_mutex_unlock(&m_Mutex);
}

void Event::Wait()
{
    pthread_mutex_lock(&m_Mutex);
    // Waiting for the generation to move on releases exactly the threads that
    // were waiting when the pulse came, and ignores spurious wake-ups.
    const uint64_t generation = m_Generation;
    while (m_Generation == generation)
        pthread_cond_wait(&m_Condition, &m_Mutex);
    pthread_mutex_unlock(&m_Mutex);
}

} // namespace oxa
