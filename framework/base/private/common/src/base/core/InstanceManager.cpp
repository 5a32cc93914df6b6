#include <base/InstanceManager.h>

#include <cstdlib>

namespace oxa {

InstanceManager* InstanceManager::ms_SingletonInstance = nullptr;

namespace {
bool g_InstanceManagerConstructed = false;
alignas(InstanceManager) unsigned char g_InstanceManagerStorage[sizeof(InstanceManager)];
} // namespace

InstanceManager* InstanceManager::CreateSingletonInstance()
{
    // No lock here: the instance manager is the lock.
    if (!g_InstanceManagerConstructed) {
        g_InstanceManagerConstructed = true;
        ms_SingletonInstance = new (g_InstanceManagerStorage) InstanceManager();
        std::atexit(&DestroySingletonInstance);
    }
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
