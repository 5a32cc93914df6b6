#pragma once

// The framework's rendering module started without a device, as far as the
// logic needs it: the texture-box renderer and the render methods it makes.
// Stop takes it down again and ends the rendering core it started.

#include <ozm_tavik/OrvoModuleBase.h>

#include <orvo/Module.h>

namespace ai_test {

inline bool StartRenderModule()
{
    tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
    return module->InitDeviceIndependent() && module->InitDeviceDependent(nullptr);
}

inline void StopRenderModule()
{
    if (tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstanceFast()) {
        module->DeInitDeviceDependent();
        module->DeInitDeviceIndependent();
    }
    while (orvo::GetInitCount() > 0)
        orvo::Shutdown();
    tavik::OrvoModuleBase::DestroySingletonInstance();
}

} // namespace ai_test
