#include <base/ErrorManager.h>
#include <base/InstanceManager.h>

#include "LibraryAttach.h"

#include <cstdlib>

namespace oxa {

InstanceManager* InstanceManager::ms_SingletonInstance = nullptr;

namespace {

alignas(InstanceManager) unsigned char g_InstanceManagerStorage[sizeof(InstanceManager)];

// The library's load hook lives here, beside the global lock, so that every
// program or module that takes a singleton carries it. Constant-initialised,
// so it is ready before any load-time code runs; destroyed (the marker given
// back) when the library is unloaded or the process exits.
constinit LibraryAttach g_LibraryAttach;

// Runs when the library is attached to the process. A second copy whose user
// declines to go on cannot make its load fail from here, as no loader takes
// that answer: it ends the process instead, before anything was done that
// could be lost.
__attribute__((constructor)) void AttachLibrary()
{
    char name[LibraryAttach::kMarkerNameSize];
    LibraryAttach::MarkerName(name);
    if (!g_LibraryAttach.Attach(name))
        ErrorManager::ExitProcess();
}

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
