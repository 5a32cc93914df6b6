// The render module's frame over six used root layers of 1,000 tasks each
// (one scene node per task, walked, culled and flushed layer by layer)
// against handing the very same tasks to the wide camera in a plain loop
// inside the same begin, clear, end and swap: what the root layers, the
// visitors and the per-step flushes cost on top of the submission itself.
// On the OpenGL back end over SDL's headless driver.

#include "BenchApplication.h"
#include <ozm_tavik_test/EmptyPrimitive.h>

#include <ozm_tavik/Node.h>

#include <nevra/Camera.h>
#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <orvo/Device.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

#include <base/BoundingSphere.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <RatioBenchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr uint32_t kLayers = 6;
constexpr uint32_t kTasksPerLayer = 1000;

// Geometry with nothing to draw: the frame's cost is the engine's.
using tavik_test::EmptyPrimitive;

class RenderSceneApplication : public tavik_bench::BenchApplication {
public:
    explicit RenderSceneApplication(benchmark::State& state) : BenchApplication("render scene benchmark", state) {}

private:
    void Release() override
    {
        m_Description.reset();
        m_Tasks.clear();
    }

    void BuildScene()
    {
        m_Description = std::make_unique<tavik::Node>();
        const oxa::RefPtr<EmptyPrimitive> primitive = new EmptyPrimitive;
        for (uint32_t layer = 0; layer < kLayers; ++layer) {
            for (uint32_t i = 0; i < kTasksPerLayer; ++i) {
                oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(primitive.Get(), nullptr, nullptr);
                nevra::GeometricInstanceLOD* lod = nevra::GeometricInstanceLOD::Create();
                lod->AddRenderTask(task.Get(), new oxa::BoundingSphere(oxa::Vector3(0, 0, 0), 1.0f));
                nevra::GeometricInstance* instance = nevra::GeometricInstance::Create();
                instance->AddLOD(lod);
                oxa::RefPtr<nevra::Node> node = nevra::Node::Create();
                oxa::Matrix44 place = oxa::Matrix44::Identity;
                place.m[3] = static_cast<float>(i % 40) * 5.0f - 100.0f;
                place.m[7] = 500.0f;
                place.m[11] = static_cast<float>(i / 40) * 5.0f - 60.0f;
                node->SetLocalMatrix(place);
                node->SetObject(instance);
                m_Description->AddChildToLayer(layer, tavik::Node::LAYER_NODE_PANEL, node.Get());
                m_Tasks.push_back(task);
            }
        }
        m_Description->Activate();
    }

    void Measure() override
    {
        BuildScene();
        tavik::OrvoModuleBase& module = Module();
        orvo::Device* device = GetDevice();
        nevra::Camera* wide = nevra::Camera::FromNode(module.GetCameraWide());
        module.UpdateCamera();
        module.RenderScene(); // compiles every task once
        oxa::bench::CompareWithPeer(
            m_State, 0.7, [&module] { module.RenderScene(); },
            [&] {
                device->BeginRendering();
                device->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
                device->Clear(orvo::Device::COLOR_BUFFER | orvo::Device::DEPTH_BUFFER | orvo::Device::STENCIL_BUFFER);
                for (const oxa::RefPtr<orvo::RenderTask>& task : m_Tasks)
                    wide->Render(task.Get(), 0);
                wide->Flush();
                device->EndRendering();
                device->SwapBuffers();
            },
            kLayers * kTasksPerLayer);
    }

    std::unique_ptr<tavik::Node> m_Description;
    std::vector<oxa::RefPtr<orvo::RenderTask>> m_Tasks;
};

void BM_RenderSceneAgainstPlainSubmission(benchmark::State& state)
{
    tavik_bench::BenchApplication::Run<RenderSceneApplication>(state);
}

} // namespace

BENCHMARK(BM_RenderSceneAgainstPlainSubmission)
    ->Name("Ratio/RenderSceneSixLayersOf1000Tasks")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
