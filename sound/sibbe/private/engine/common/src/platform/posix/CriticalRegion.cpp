#include "platform/posix/CriticalRegion.h"

#include <errno.h>
#include <pthread.h>

namespace {

static_assert(sizeof(pthread_mutex_t) <= 64, "the region's storage must hold a mutex");

// The storage is plain bytes until Create places a mutex in it.
pthread_mutex_t* AsMutex(unsigned char* pStorage) { return reinterpret_cast<pthread_mutex_t*>(pStorage); }

} // namespace

SndCriticalRegion::~SndCriticalRegion()
{
    if (m_bCreated)
        pthread_mutex_destroy(AsMutex(m_aMutex));
}

bool SndCriticalRegion::Create()
{
    if (m_bCreated)
        return false;
    pthread_mutexattr_t attributes;
    if (pthread_mutexattr_init(&attributes) != 0)
        return false;
    // Error checking comes with recursive mutexes: an unlock by a thread that
    // does not hold the mutex fails instead of releasing it.
    bool bCreated = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0 &&
                    pthread_mutex_init(AsMutex(m_aMutex), &attributes) == 0;
    pthread_mutexattr_destroy(&attributes);
    m_bCreated = bCreated;
    return bCreated;
}

bool SndCriticalRegion::Delete()
{
    if (!m_bCreated)
        return true;
    if (pthread_mutex_destroy(AsMutex(m_aMutex)) != 0)
        return false;
    m_bCreated = false;
    return true;
}

bool SndCriticalRegion::Enter() { return m_bCreated && pthread_mutex_lock(AsMutex(m_aMutex)) == 0; }

SndCriticalRegion::TryResult SndCriticalRegion::TryEnter()
{
    if (!m_bCreated)
        return TryResult::Failed;
    const int result = pthread_mutex_trylock(AsMutex(m_aMutex));
    if (result == 0)
        return TryResult::Entered;
    return result == EBUSY ? TryResult::Busy : TryResult::Failed;
}

bool SndCriticalRegion::Exit() { return m_bCreated && pthread_mutex_unlock(AsMutex(m_aMutex)) == 0; }
