#include <base/Mutex.h>

#include "PthreadStorage.h"

namespace oxa {

// Default attributes make this mutex non-recursive: the holder must not call Lock again.
Mutex::Mutex() { pthread_mutex_init(native::MutexOf(m_Mutex), nullptr); }

Mutex::~Mutex() { pthread_mutex_destroy(native::MutexOf(m_Mutex)); }

void Mutex::Lock() { pthread_mutex_lock(native::MutexOf(m_Mutex)); }

void Mutex::Unlock() { pthread_mutex_unlock(native::MutexOf(m_Mutex)); }

// Does not block; only after true does the caller owe an Unlock.
bool Mutex::TestAndLock() { return pthread_mutex_trylock(native::MutexOf(m_Mutex)) == 0; }

} // namespace oxa
