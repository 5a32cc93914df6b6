/*
 * Creates and destroys singletons under the global instance lock, going ahead without it when
 * there is none.
 */
#pragma once

#include <base/CriticalSection.h>
#include <base/InstanceManager.h>

#include <memory>

namespace tavik::water {

// Creates a water singleton on first use under the global instance lock.
template <class T, class Make>
T* CreateUnderLock(T*& instance, Make make)
{
    if (instance)
        return instance;
    oxa::CriticalSection* lock = oxa::InstanceManager::GetCriticalSection();
    if (lock)
        lock->Lock();
    // Checked again because another thread may have created the instance while this one waited for
    // the lock.
    if (!instance)
        instance = make();
    if (lock)
        lock->Unlock();
    return instance;
}

template <class T>
void DestroyUnderLock(T*& instance)
{
    oxa::CriticalSection* lock = oxa::InstanceManager::GetCriticalSection();
    if (lock)
        lock->Lock();
    T* doomed = instance;
    instance = nullptr;
    if (lock)
        lock->Unlock();
    // Deleted after unlocking, so the destructor does not run under the lock.
    delete doomed;
}

} // namespace tavik::water
