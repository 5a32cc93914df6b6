#pragma once

// The render module over the recording back end: a program folder of the
// test's own mounted at "/ozmdir/" (for the override files), the module,
// camera and cursor-manager singletons made fresh for each test, a device of
// 800 x 600, and a scene description whose layers hold tasks drawn with the
// default effect and told apart by the x of their node (the default effect's
// vertex-shader command records it when the task is drawn).

#include <ozm_tavik_test/EmptyPrimitive.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CubeSliceVisibility.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <nevra/Camera.h>
#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <orvo/Device.h>
#include <orvo/Matrix.h>
#include <orvo/Module.h>
#include <orvo/Primitive.h>
#include <orvo/RenderStateValue.h>
#include <orvo/RenderTask.h>
#include <orvo_recording/Recorder.h>

#include <base/BoundingSphere.h>
#include <base/FileManager.h>
#include <base/Matrix44.h>
#include <base/QueryDevice.h>
#include <base/RefPtr.h>
#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tavik_render_test {

using Calls = std::vector<std::string>;

// Geometry with no draw object of its own: the recording back end draws
// nothing but the commands around it.
using tavik_test::EmptyPrimitive;

class RenderModuleFixture : public ::testing::Test {
protected:
    static constexpr uint32_t kWidth = 800;
    static constexpr uint32_t kHeight = 600;
    // Scene nodes stand this far in front of the camera, which looks along
    // +y from the origin: a tag of a few tens stays inside its frustum.
    static constexpr float kDistance = 500.0f;

    void SetUp() override
    {
        Log().Reset();
        oxa::QueryDevice::SetSilent(true);
        ResetSingletons();
        oxa::FileManager& files = oxa::FileManager::Instance();
        oxa::RefPtr<oxa::FileManager::MountPoint> point;
        if (files.FindMount(kMount, point) == oxa::FileManager::MountOk &&
            point->GetKind() == oxa::FileManager::MountPoint::KindAlias) {
            m_SavedMount = static_cast<oxa::FileManager::MountAlias*>(point.Get())->GetTarget().c_str();
            m_HadMount = true;
        }
        files.Unmount(kMount);
        files.Mount(kMount, m_Program.Virtual().c_str());
    }

    void TearDown() override
    {
        Stop();
        ResetSingletons();
        oxa::FileManager& files = oxa::FileManager::Instance();
        files.Unmount(kMount);
        if (m_HadMount)
            files.Mount(kMount, m_SavedMount.c_str());
        Log().Reset();
    }

    static void ResetSingletons()
    {
        tavik::OrvoModuleBase::DestroySingletonInstance();
        tavik::Camera::DestroySingletonInstance();
        tavik::CCursorManager::DestroySingletonInstance();
        tavik::Node::DeInit();
        tavik::CubeSliceVisibility::GetInstance().Reset();
    }

    static tavik::OrvoModuleBase& Module() { return *tavik::OrvoModuleBase::GetSingletonInstance(); }
    static orvo_recording::Recorder& Log() { return orvo_recording::Recorder::Get(); }

    void StartIndependent() { ASSERT_TRUE(Module().InitDeviceIndependent()); }
    void StartDependent()
    {
        m_Device = orvo::Device::Create(nullptr, kWidth, kHeight, 1024, 768, false);
        ASSERT_TRUE(Module().InitDeviceDependent(m_Device.Get()));
    }
    void Start()
    {
        StartIndependent();
        StartDependent();
        m_Description = std::make_unique<tavik::Node>();
    }
    // The engine's shutdown: the scene goes with the device-dependent side,
    // the device before the rendering core stops.
    void Stop()
    {
        if (m_Description && m_Description->IsActive())
            m_Description->Deactivate();
        m_Description.reset();
        if (tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstanceFast())
            module->DeInitDeviceDependent();
        m_Tasks.clear();
        m_Device.Reset();
        if (tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstanceFast())
            module->DeInitDeviceIndependent();
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
    }

    // A node at (tag, y, 0) with one task bounded by a unit sphere, hung on
    // the description's layer; the description is activated with it.
    nevra::Node* AddTagged(uint32_t layer, tavik::Node::LayerNodeType type, float tag, float y = kDistance)
    {
        oxa::RefPtr<nevra::Node> node = nevra::Node::Create();
        oxa::Matrix44 place = oxa::Matrix44::Identity;
        place.m[3] = tag;
        place.m[7] = y;
        node->SetLocalMatrix(place);
        oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(new EmptyPrimitive, nullptr, nullptr);
        m_Tasks.push_back(task);
        nevra::GeometricInstance* instance = nevra::GeometricInstance::Create();
        nevra::GeometricInstanceLOD* lod = nevra::GeometricInstanceLOD::Create();
        lod->AddRenderTask(task.Get(), new oxa::BoundingSphere(oxa::Vector3(0, 0, 0), 1.0f));
        instance->AddLOD(lod);
        node->SetObject(instance);
        m_Description->AddChildToLayer(layer, type, node.Get());
        if (!m_Description->IsActive())
            m_Description->Activate();
        return node.Get();
    }

    // Each draw since the last call: its tag ("#x"), then the render states
    // that reached the device with it ("ZEnable 0"), and "lit" when lights
    // were set for it; with `clears`, the device's clears in their place.
    static Calls DrawsAndStates(bool clears = false)
    {
        Calls out;
        for (const std::string& call : Log().TakeCalls()) {
            float x = 0.0f;
            unsigned index = 0;
            unsigned value = 0;
            char text[48];
            if (std::sscanf(call.c_str(), "CommandVertexShader::Execute %g", &x) == 1) {
                std::snprintf(text, sizeof text, "#%g", static_cast<double>(x));
                out.emplace_back(text);
            } else if (clears && call.rfind("Device::Clear", 0) == 0) {
                out.push_back(call);
            } else if (out.empty() || out.back()[0] != '#') {
                continue;
            } else if (std::sscanf(call.c_str(), "State %u %u", &index, &value) == 2) {
                std::snprintf(text, sizeof text, " %s %u", StateName(index), value);
                out.back() += text;
            } else if (call.rfind("CommandLight::Execute", 0) == 0 && out.back().find(" lit") == std::string::npos) {
                out.back() += " lit";
            }
        }
        return out;
    }

    // The tags drawn since the last call, in order.
    static Calls Draws()
    {
        Calls out;
        for (std::string call : DrawsAndStates())
            out.push_back(call.substr(0, call.find(' ')));
        return out;
    }

    static const char* StateName(unsigned index)
    {
        switch (index) {
        case orvo::RENDERSTATE_ZENABLE:
            return "ZEnable";
        case orvo::RENDERSTATE_ZWRITEENABLE:
            return "ZWrite";
        case orvo::RENDERSTATE_COLORWRITEMASK:
            return "ColorMask";
        case orvo::RENDERSTATE_CULLMODE:
            return "Cull";
        case orvo::RENDERSTATE_LIGHTING:
            return "Lighting";
        case orvo::RENDERSTATE_ALPHATEST:
            return "AlphaTest";
        default:
            return "Other";
        }
    }

    // Writes a file of the program folder, seen at "/ozmdir/<name>".
    void WriteProgramFile(const char* name, const std::string& text) { m_Program.WriteText(name, text); }
    void RemoveProgramFile(const char* name) { std::filesystem::remove(m_Program.Native(name)); }

    oxa::RefPtr<orvo::Device> m_Device;
    std::unique_ptr<tavik::Node> m_Description;
    std::vector<oxa::RefPtr<orvo::RenderTask>> m_Tasks;

private:
    static constexpr const char* kMount = "/ozmdir/";

    oxa::test::TempFolder m_Program{"render-module-program"};
    std::string m_SavedMount;
    bool m_HadMount = false;
};

} // namespace tavik_render_test
