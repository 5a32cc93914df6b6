/*
 * Keeps a single module object that starts and stops the orvo library and clears a device to black
 * each frame. InitDeviceIndependent starts the library, with m_Started keeping a repeated call
 * from starting it twice, and InitDeviceDependent stores the device that DoFrame draws to. Without
 * a device DoFrame draws nothing and still returns true.
 */
#include <ozm_tavik/OrvoModuleBase.h>

#include <orvo/Device.h>
#include <orvo/Module.h>

namespace tavik {

OrvoModuleBase* OrvoModuleBase::ms_SingletonInstance = nullptr;

OrvoModuleBase* OrvoModuleBase::GetSingletonInstance()
{
    if (!ms_SingletonInstance)
        ms_SingletonInstance = new OrvoModuleBase();
    return ms_SingletonInstance;
}

void OrvoModuleBase::DestroySingletonInstance()
{
    if (ms_SingletonInstance) {
        // The device pointer is dropped before orvo::Shutdown runs, so the module holds no device
        // once the library is down.
        ms_SingletonInstance->DeInitDeviceDependent();
        ms_SingletonInstance->DeInitDeviceIndependent();
    }
    delete ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
}

bool OrvoModuleBase::InitDeviceIndependent()
{
    if (!m_Started) {
        orvo::Init();
        m_Started = true;
    }
    return true;
}

bool OrvoModuleBase::InitDeviceDependent(orvo::Device* device)
{
    m_Device = device;
    return true;
}

bool OrvoModuleBase::DeInitDeviceDependent()
{
    m_Device = nullptr;
    return true;
}

bool OrvoModuleBase::DeInitDeviceIndependent()
{
    if (m_Started) {
        m_Started = false;
        orvo::Shutdown();
    }
    return true;
}

bool OrvoModuleBase::DoFrame()
{
    if (m_Device)
        RenderScene();
    return true;
}

void OrvoModuleBase::RenderScene()
{
    m_Device->BeginRendering();
    m_Device->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    m_Device->Clear(orvo::Device::COLOR_BUFFER | orvo::Device::DEPTH_BUFFER | orvo::Device::STENCIL_BUFFER);
    m_Device->EndRendering();
    m_Device->SwapBuffers();
}

} // namespace tavik
