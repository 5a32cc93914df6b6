#include <base/InstanceManager.h>

#include <cstdlib>

namespace oxa {

InstanceManager* InstanceManager::ms_SingletonInstance = nullptr;

namespace {
alignas(InstanceManager) unsigned char g_InstanceManagerStorage[sizeof(InstanceManager)];
} // namespace

InstanceManager* InstanceManager::CreateSingletonInstance()
{
    // No lock of ours here: the instance manager is the lock. The first use is
    // expected on the starting thread, but a function-local static makes a
    // concurrent first use safe too; its mark stays set after exit, so the
    // lock is never rebuilt.
    static const bool constructed = [] {
        ms_SingletonInstance = new (g_InstanceManagerStorage) InstanceManager();
        std::atexit(&DestroySingletonInstance);
        return true;
    }();
    (void)constructed;
    return ms_SingletonInstance;
}

void InstanceManager::DestroySingletonInstance()
{
    InstanceManager* instance = ms_SingletonInstance;
    if (!instance)
        return;
    instance->Lock();
    ms_SingletonInstance = nullptr;
    instance->Unlock();
    instance->~InstanceManager();
}

} // namespace oxa
