#include <ozm_tavik/OrientationUpdateManager.h>

#include "core/ResettableSingleton.h"

namespace tavik {

COrientationUpdateManager* COrientationUpdateManager::ms_SingletonInstance = nullptr;

COrientationUpdateManager* COrientationUpdateManager::GetSingletonInstance()
{
    if (ms_SingletonInstance)
        return ms_SingletonInstance;
    return CreateResettableSingleton(ms_SingletonInstance, &DestroySingletonInstance,
                                     [] { return new COrientationUpdateManager(); });
}

void COrientationUpdateManager::DestroySingletonInstance()
{
    COrientationUpdateManager* instance = ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
    delete instance;
}

} // namespace tavik
