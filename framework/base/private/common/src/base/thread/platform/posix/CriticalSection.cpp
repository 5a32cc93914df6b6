/*
 * Implements a lock that its holding thread may take again, using a recursive pthread mutex placed
 * in the class's opaque storage. The mutex is released once Unlock has been called as often as
 * Lock.
 */
#include <base/CriticalSection.h>

#include "PthreadStorage.h"

namespace oxa {

CriticalSection::CriticalSection()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_PRIVATE);
    pthread_mutex_init(native::MutexOf(m_Mutex), &attributes);
    pthread_mutexattr_destroy(&attributes);
}

CriticalSection::~CriticalSection() { pthread_mutex_destroy(native::MutexOf(m_Mutex)); }

void CriticalSection::Lock() { pthread_mutex_lock(native::MutexOf(m_Mutex)); }

void CriticalSection::Unlock() { pthread_mutex_unlock(native::MutexOf(m_Mutex)); }

} // namespace oxa
