#include <ozm_tavik/OrvoModuleBase.h>

#include "RenderConfiguration.h"
#include "RenderLibraries.h"

#include <nevra/Camera.h>
#include <nevra/Light.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRenderLighted.h>
#include <orvo/Configuration.h>
#include <orvo/Device.h>
#include <orvo/Light.h>
#include <orvo/Module.h>
#include <orvo_base/ConfigOverride.h>

#include <base/Color.h>
#include <base/Matrix44.h>

namespace tavik {

OrvoModuleBase* OrvoModuleBase::ms_SingletonInstance = nullptr;

OrvoModuleBase::OrvoModuleBase() = default;
OrvoModuleBase::~OrvoModuleBase() = default;

OrvoModuleBase* OrvoModuleBase::CreateSingletonInstance()
{
    if (!ms_SingletonInstance)
        ms_SingletonInstance = new OrvoModuleBase();
    return ms_SingletonInstance;
}

void OrvoModuleBase::DestroySingletonInstance()
{
    if (ms_SingletonInstance) {
        ms_SingletonInstance->DeInitDeviceDependent();
        ms_SingletonInstance->DeInitDeviceIndependent();
    }
    delete ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
}

bool OrvoModuleBase::InitDeviceIndependent()
{
    if (m_IndependentStarted)
        return true;
    m_IndependentStarted = true;

    orvo::ConfigOverride overrides;
    render::FillConfigOverride(overrides);
    orvo::Init(&overrides);
    if (orvo::Configuration* configuration = orvo::Configuration::Get())
        render::ApplyAdapterRules(*configuration);
    render::StartRenderLibraries();
    return true;
}

bool OrvoModuleBase::InitDeviceDependent(orvo::Device* device)
{
    if (m_DependentStarted)
        return true;
    m_DependentStarted = true;

    m_Device = device;
    if (m_Device) {
        m_Device->SetClearDepth(1.0f);
        m_Device->SetClearStencil(0);
    }
    CreateDefaultLight();

    // The lights the scene visitor collects at the start of a frame must
    // light every lit pass of that frame, not only the first.
    m_SceneVisitor = std::make_unique<nevra::NodeVisitorRenderLighted>();
    m_SceneVisitor->ClearLightsOnRender(false);
    return true;
}

bool OrvoModuleBase::DeInitDeviceDependent()
{
    if (!m_DependentStarted)
        return true;
    m_DependentStarted = false;

    m_SceneVisitor.reset();
    DeleteDefaultLight();
    m_Device = nullptr;
    return true;
}

bool OrvoModuleBase::DeInitDeviceIndependent()
{
    if (!m_IndependentStarted)
        return true;
    m_IndependentStarted = false;

    render::StopRenderLibraries();
    orvo::Shutdown();
    return true;
}

void OrvoModuleBase::CreateDefaultLight()
{
    oxa::RefPtr<orvo::LightStdDirect> direct = static_cast<orvo::LightStdDirect*>(orvo::LightStdDirect::Create());
    if (!direct)
        return;
    direct->m_ambientColor.Set(oxa::Color(1.0f, 1.0f, 1.0f, 1.0f));
    direct->m_diffuseColor.Set(oxa::Color(1.0f, 1.0f, 1.0f, 1.0f));
    direct->m_specularColor.Set(oxa::Color(0.0f, 0.0f, 0.0f, 1.0f));
    nevra::Light* light = nevra::Light::Create(direct.Get());
    nevra::Node* node = nevra::Node::Create();
    if (!light || !node)
        return;
    node->SetObject(light);
    node->SetLocalMatrix(oxa::Matrix44::Identity);
    m_DefaultLight = node;
}

void OrvoModuleBase::DeleteDefaultLight()
{
    m_DefaultLight.Reset();
}

void OrvoModuleBase::OnResolutionChanged(uint32_t width, uint32_t height)
{
    m_SignalResolutionChanged.Emit(width, height);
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
