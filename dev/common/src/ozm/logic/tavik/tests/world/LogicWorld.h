#pragma once

// The logic SDK's test world with what the node logic reaches: the block,
// variable, geometry, hotspot and widget commands, the render module over
// the recording back end (so that the collision manager casts its ray from
// the cursor, in the middle of the view, straight along +y), geometries
// that keep what reaches their blending, and logic objects loaded from the
// list of the node w6_z01_n021 with init files of the test's own.

#include "world/BlockWorld.h"

#include <ozm_ai_tavik/AiGeometryFader.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>
#include <orvo/Array.h>
#include <orvo/Device.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/Module.h>
#include <orvo/RenderTask.h>

#include <base/BoundingSphere.h>
#include <base/QueryDevice.h>
#include <base/RefPtr.h>
#include <base/Vector2.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ai_logic_test {

using namespace ai_test;

// A geometry that keeps its blending, which a geometry without render tasks
// would drop.
class BlendGeometry : public tavik::GeometryResource {
public:
    void SetBlendMode(orvo::_OUTPUTBLENDARG source, orvo::_OUTPUTBLENDARG destination) override
    {
        m_Source = source;
        m_Destination = destination;
    }
    void SetBlendAlpha(float alpha) override { m_Alpha = alpha; }
    float GetBlendAlpha() override { return m_Alpha; }
    void SetBlendColor(float red, float green, float blue) override { m_Colour = oxa::Vector3(red, green, blue); }
    void SetEmittedBlendColor(float red, float green, float blue) override
    {
        m_Emitted = oxa::Vector3(red, green, blue);
    }

    int m_Source = -1;
    int m_Destination = -1;
    float m_Alpha = 0.25f;
    oxa::Vector3 m_Colour{-1.0f, -1.0f, -1.0f};
    oxa::Vector3 m_Emitted{-1.0f, -1.0f, -1.0f};
};

// A scene node holding one square of side 2 across the cursor's ray,
// `distance` ahead.
inline oxa::RefPtr<nevra::Node> SquareNode(float distance)
{
    oxa::RefPtr<orvo::IndexedTriangleList> square(orvo::IndexedTriangleList::Create());
    const oxa::Vector3 positions[] = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
    const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    square->SetArrayVertexPos(orvo::ArrayVertexPos::Create(4, positions));
    square->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(6, indices));
    oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(square.Get(), nullptr, nullptr));
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
    oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
    lod->AddRenderTask(task.Get(), new oxa::BoundingSphere(oxa::Vector3(0, 0, 0), 1.5f));
    instance->AddLOD(lod.Get());
    node->SetObject(instance.Get());
    oxa::Matrix44 place = oxa::Matrix44::Identity;
    place.m[7] = distance;
    node->SetLocalMatrix(place);
    nevra::NodeVisitorRefresh refresh;
    node->Accept(&refresh);
    return node;
}

class LogicWorld : public BlockWorld {
protected:
    void SetUp() override
    {
        tavik::Node::Init();
        BlockWorld::SetUp();
        // Input reaches the logic only through the manager's own signals.
        tavik::InputManager::Init(nullptr);
        oxa::QueryDevice::SetSilent(true);
        ASSERT_TRUE(tavik::OrvoModuleBase::GetSingletonInstance()->InitDeviceIndependent());
        m_Device = orvo::Device::Create(nullptr, m_WindowWidth, m_WindowHeight, 1024, 768, false);
        ASSERT_TRUE(tavik::OrvoModuleBase::GetSingletonInstance()->InitDeviceDependent(m_Device.Get()));
        tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.5f, 0.55f));
        ai::RegisterCommandsGeometry();
        ai::RegisterCommandsHotspot();
        ai::RegisterCommandsWidget();
        ai::AiGeometryFader::Enable(true);
        ai::AiGeometryFader::IgnoreEnable(true);
        m_Logic.clear();
    }
    void TearDown() override
    {
        ai::AiGeometryFader::Enable(true);
        ai::AiGeometryFader::IgnoreEnable(true);
        tavik::InputManager::DestroySingletonInstance();
        BlockWorld::TearDown();
        tavik::CCollisionManager::DestroySingletonInstance();
        if (tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstanceFast())
            module->DeInitDeviceDependent();
        m_Device.Reset();
        if (tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstanceFast())
            module->DeInitDeviceIndependent();
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        tavik::OrvoModuleBase::DestroySingletonInstance();
        tavik::Camera::DestroySingletonInstance();
        tavik::CCursorManager::DestroySingletonInstance();
        tavik::Node::DeInit();
    }

    // A resource of the global context.
    template <class T>
    T* Add(T* resource, const char* name)
    {
        resource->SetName(name);
        Manager()->GetGlobalContext()->AddResource(resource);
        return resource;
    }

    // A geometry "global.<name>" with one square of side 2 across the
    // cursor's ray, `distance` ahead.
    BlendGeometry* Square(const char* name, float distance = 50.0f)
    {
        auto* geometry = new BlendGeometry();
        geometry->Set(SquareNode(distance).Get());
        Add(geometry, name);
        // Active, as its context's loading would leave it: a hotspot.
        geometry->Activate();
        return geometry;
    }

    // A logic object of the node's list; the node is entered with Enter.
    void AddLogic(const std::string& className, const std::string& name, const std::string& init)
    {
        m_Logic.emplace_back(className, name);
        const std::string folder = NodeFolder(6, 1, 21);
        m_Data.WriteText(folder + "ai/" + className + "/" + name + ".ai", init);
        std::string list;
        for (const auto& [logicClass, logicName] : m_Logic)
            list += "ai/" + logicClass + "/" + logicName + ".ai\n";
        m_Data.WriteText(folder + "binarizer_loader.log", list);
    }
    void Enter() { ChangeTo(6, 1, 21); }
    void Leave() { ChangeTo(6, 1, 30); }

    // The logic object of the node's resource `name`.
    template <class T>
    static T& Object(const std::string& name)
    {
        ai::ResPtr handle(("w6_z01_n021." + name).c_str());
        return static_cast<T&>(*ai::Ai::GetAiInstance(handle));
    }

    // One frame (the collision manager's test among it), then a left click
    // offered to the hotspots under the cursor.
    bool Click()
    {
        Frame(16);
        return tavik::CCollisionManager::GetSingletonInstance()->ProcessMouseClick();
    }

    static std::string RunCommand(const std::string& command)
    {
        oxa::BasicString result;
        ai::CommandManager::Execute(command.c_str(), result);
        return result.c_str();
    }
    // The message of the command's failure, empty when it ran.
    static std::string CommandError(const std::string& command)
    {
        try {
            RunCommand(command);
        } catch (const oxa::Exception& error) {
            return error.GetReason();
        }
        return "";
    }

    oxa::RefPtr<orvo::Device> m_Device;
    // The window the device is made with, set before SetUp to change it. The
    // logic reads no size in pixels; what follows the window is the size of
    // the back buffer, so of the pictures grabbed from it and of the render
    // targets lent after it.
    uint32_t m_WindowWidth = 800;
    uint32_t m_WindowHeight = 600;
    std::vector<std::pair<std::string, std::string>> m_Logic;
};

} // namespace ai_logic_test
