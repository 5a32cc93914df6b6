#pragma once

// The block world with the framework's rendering module started over the
// recording back end, as the engine starts it: its device-independent side
// (rendering core, configuration, screen effects), then a device of 800 x 600
// and its device-dependent side (render methods, cameras, the texture-box
// renderer's effects), unless a test asks for no device. Resources are added to the global context by name.

#include "BlockWorld.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/CubeSliceVisibility.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <orvo/Configuration.h>
#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_recording/Recorder.h>

#include <base/FileManager.h>
#include <base/QueryDevice.h>
#include <base/RefPtr.h>
#include <test_support/TempFolder.h>

namespace ai_test {

class RenderWorld : public BlockWorld {
protected:
    void SetUp() override
    {
        BlockWorld::SetUp();
        oxa::QueryDevice::SetSilent(true);
        orvo_recording::Recorder::Get().Reset();
        DestroyRendering();
        oxa::FileManager& files = oxa::FileManager::Instance();
        files.Unmount("/ozmdir/");
        files.Mount("/ozmdir/", m_Program.Virtual().c_str());
        ASSERT_TRUE(Module().InitDeviceIndependent());
        if (!m_StartDevice)
            return;
        m_Device = orvo::Device::Create(nullptr, 800, 600, 1024, 768, false);
        ASSERT_TRUE(Module().InitDeviceDependent(m_Device.Get()));
    }
    void TearDown() override
    {
        if (tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstanceFast())
            module->DeInitDeviceDependent();
        m_Device.Reset();
        if (tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstanceFast())
            module->DeInitDeviceIndependent();
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        DestroyRendering();
        oxa::FileManager::Instance().Unmount("/ozmdir/");
        orvo_recording::Recorder::Get().Reset();
        BlockWorld::TearDown();
    }

    static void DestroyRendering()
    {
        tavik::OrvoModuleBase::DestroySingletonInstance();
        tavik::Camera::DestroySingletonInstance();
        tavik::CCursorManager::DestroySingletonInstance();
        tavik::Node::DeInit();
        tavik::CubeSliceVisibility::GetInstance().Reset();
    }

    static tavik::OrvoModuleBase& Module() { return *tavik::OrvoModuleBase::GetSingletonInstance(); }
    static orvo::Configuration& Config() { return *orvo::Configuration::Get(); }

    // Adds `resource` to the global context as "global.<name>".
    template <class T>
    T* Add(T* resource, const char* name)
    {
        resource->SetName(name);
        Manager()->GetGlobalContext()->AddResource(resource);
        return resource;
    }

    std::string Run(const std::string& command)
    {
        oxa::BasicString result;
        ai::CommandManager::Execute(command.c_str(), result);
        return result.c_str();
    }

    oxa::RefPtr<orvo::Device> m_Device;
    // Cleared before SetUp, the module starts only its device-independent
    // side, as before the engine has made its device.
    bool m_StartDevice = true;

private:
    oxa::test::TempFolder m_Program{"ai-render-program"};
};

} // namespace ai_test
