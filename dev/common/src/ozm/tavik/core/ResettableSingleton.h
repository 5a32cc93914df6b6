#pragma once

#include <base/CriticalSection.h>
#include <base/InstanceManager.h>

#include <cstdlib>

namespace tavik {

// Creation of a framework singleton that its owner (or a test) may destroy
// and that a later call makes again: the instance is made under the global
// instance lock by `make` and, once per process, an exit handler is
// registered that destroys whatever instance then exists. After the
// instance manager is gone nothing is made any more.
template <class T, class Make>
T* CreateResettableSingleton(T*& instance, void (*destroy)(), Make make)
{
    oxa::CriticalSection* lock = oxa::InstanceManager::GetCriticalSection();
    if (!lock)
        return instance;
    oxa::ScopedLock guard(*lock);
    if (!instance) {
        static bool exitRegistered = false;
        if (!exitRegistered) {
            exitRegistered = true;
            std::atexit(destroy);
        }
        instance = make();
    }
    return instance;
}

} // namespace tavik
