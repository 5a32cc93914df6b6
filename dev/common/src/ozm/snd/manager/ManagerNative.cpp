/*
 * Provides the heap-allocated singleton manager, optionally starting the engine at once, and
 * leaves the engine's start-up structure as Manager::Init prepared it.
 */
#include <ozm_snd/ManagerNative.h>

#include <base/InstanceManager.h>
#include <base/Mem.h>

namespace snd {

ManagerNative* ManagerNative::ms_SingletonInstance = nullptr;

ManagerNative* ManagerNative::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateHeap<ManagerNative, &oxa::Mem::GetGeneralAlloc>();
}

void ManagerNative::Init(bool initialiseNow)
{
    ManagerNative* manager = CreateSingletonInstance();
    // The qualified name is needed because Init(bool) hides the base class's Init.
    if (manager && initialiseNow)
        manager->Manager::Init();
}

void ManagerNative::InitSibbeStruct(_SND_tdstInitStruct* /*initStruct*/) {}

Manager* Manager::GetSingletonInstance() { return ManagerNative::GetSingletonInstance(); }

} // namespace snd
