#pragma once

// A device and a camera over the recording back end, tasks drawn with the
// default effect and told apart by the x of their world position (the
// default effect's vertex-shader command records it when it is drawn), and
// a second render method of the tests' own.

#include "../TestParameterized.h"
#include "../RenderingFixture.h"

#include <orvo/CameraOrthogonal.h>
#include <orvo/CompileInfo.h>
#include <orvo/DefaultResources.h>
#include <orvo/Matrix.h>
#include <orvo/Primitive.h>
#include <orvo/RenderGroup.h>
#include <orvo/RenderMethod.h>
#include <orvo/RenderMethodManager.h>
#include <orvo/RenderTask.h>
#include <orvo/RenderTaskDispatcher.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/SceneManager.h>

#include <cstdio>
#include <string>
#include <vector>

namespace orvo_test {

// Geometry with no draw object of its own and a transparency the test sets.
class ScenePrimitive : public orvo::Primitive {
public:
    static ScenePrimitive* Make(TransparentType transparency = TRANSPARENT_NONE)
    {
        auto* primitive = new ScenePrimitive;
        primitive->m_transparency = transparency;
        return primitive;
    }

    oxa::BoundingVolume* GetBoundingVolume() override { return nullptr; }
    TransparentType IsTransparent() override { return m_transparency; }
    PrimitiveType GetPrimitiveType() const override { return PRIMITIVE_EDITABLE; }
    void Compile(orvo::CompileInfo&) override {}
    void SetBuffersAllocationType(orvo::ArrayBase::BufferAllocationType) override {}
    bool GetIndexForTexCoordById(uint32_t, uint32_t&) override { return false; }

    TransparentType m_transparency = TRANSPARENT_NONE;

private:
    ScenePrimitive() = default;
};

// A render method that sorts its opaque tasks in arrival order and its
// blended ones by depth, adds its tasks' centres to its groups, and notes its
// flushes in the back end's log.
class SecondMethod : public TestParameterized<SecondMethod, orvo::RenderMethod> {
public:
    static constexpr uint32_t kClassID = 0x7E570132u;

    static void Register()
    {
        orvo::ResourceParameterizedFactory::Register(kClassID, "SecondMethod", &Create, false, 1);
    }
    static void Unregister()
    {
        orvo::ResourceParameterizedFactory::Unregister(kClassID);
        ms_parameterList.ClearParameterList();
    }
    static oxa::RefPtr<SecondMethod> Make() { return static_cast<SecondMethod*>(Create()); }

    SecondMethod() { ms_parameterList.IsInitialized() = true; }

    void CreateSceneManagers(orvo::RenderGroup* group) override
    {
        auto* factory = orvo::SceneManagerFactory::GetSingletonInstance();
        group->SetSceneManager(factory->Create(group->GetCamera(), orvo::SORTMODE_UNSORTED, false), 0);
        group->SetSceneManager(factory->Create(group->GetCamera(), orvo::SORTMODE_DEPTH, false), 1);
    }
    void Render(orvo::RenderGroup* group, orvo::RenderGroup* source) override
    {
        group->GetSceneManager(0)->Render(source);
    }
    void Render(orvo::RenderGroup* group, orvo::RenderTask* task) override
    {
        AddCenterPositionToGroup(group, task);
        group->GetSceneManager(task->IsBlended() ? 1 : 0)->Render(task);
    }
    void FlushOpaque(orvo::RenderGroup* group, void* pass) override
    {
        Note("Second::FlushOpaque");
        group->GetSceneManager(0)->Flush(pass);
    }
    void FlushTransparent(orvo::RenderGroup* group, void* pass) override
    {
        Note("Second::FlushTransparent");
        group->GetSceneManager(1)->Flush(pass);
    }


protected:
    void DefineParameters() override {}

private:
    static void Note(const char* text) { orvo_recording::Recorder::Get().Record("%s", text); }
};

// A device (which brings the default resources), a camera at the origin
// looking along the user's +y axis, and the second method registered.
class SceneFixture : public RenderingFixture {
protected:
    void SetUp() override
    {
        RenderingFixture::SetUp();
        CreateDevice();
        SecondMethod::Register();
        m_camera = MakeCamera();
        Log().TakeCalls();
    }
    void TearDown() override
    {
        m_tasks.clear();
        m_camera.Reset();
        SecondMethod::Unregister();
        RenderingFixture::TearDown();
    }

    orvo::Camera* MakeCamera()
    {
        return orvo::CameraOrthogonal::Create(m_device.Get(), 2.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 100.0f,
                                              0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
                                              orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f);
    }

    // A task of the default effect at (x, distance, 0): its tag is x, its
    // sorting depth -distance.
    orvo::RenderTask* MakeTask(float x, float distance, bool blended = false, int32_t priority = 0,
                               orvo::RenderMethod* method = nullptr)
    {
        const oxa::RefPtr<ScenePrimitive> primitive =
            ScenePrimitive::Make(blended ? orvo::Primitive::TRANSPARENT_BLENDED : orvo::Primitive::TRANSPARENT_NONE);
        oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(primitive.Get(), nullptr, nullptr);
        oxa::Matrix44 world = oxa::Matrix44::Identity;
        world.m[3] = x;
        world.m[7] = distance;
        const oxa::RefPtr<orvo::Matrix> matrix = orvo::Matrix::Create(world);
        task->SetWorldMatrix(matrix.Get());
        task->SetTransparencyPriority(priority);
        task->SetRenderMethod(method);
        m_tasks.push_back(task);
        return task.Get();
    }

    // The tags of the tasks drawn since the last call, in order, with the
    // notes of the second method's flushes between them.
    static std::vector<std::string> Drawn()
    {
        std::vector<std::string> drawn;
        for (const std::string& call : Log().TakeCalls()) {
            float x = 0.0f;
            if (std::sscanf(call.c_str(), "CommandVertexShader::Execute %g", &x) == 1) {
                char tag[32];
                std::snprintf(tag, sizeof tag, "%g", static_cast<double>(x));
                drawn.emplace_back(tag);
            } else if (call.rfind("Second::", 0) == 0) {
                drawn.push_back(call.substr(8));
            }
        }
        return drawn;
    }

    static orvo::RenderMethodManager& Registry() { return *orvo::RenderMethodManager::GetInstance(); }
    orvo::RenderTaskDispatcher& Dispatcher() { return *m_camera->GetRenderTaskDispatcher(); }

    oxa::RefPtr<orvo::Camera> m_camera;
    std::vector<oxa::RefPtr<orvo::RenderTask>> m_tasks;
};

// The scene with an instance of the second method, made once the device has
// registered the default method at index 0.
class SecondMethodFixture : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        m_second = SecondMethod::Make();
    }
    void TearDown() override
    {
        m_second.Reset();
        SceneFixture::TearDown();
    }

    oxa::RefPtr<SecondMethod> m_second;
};

using Tags = std::vector<std::string>;

} // namespace orvo_test
