// The frame of a scene holding ten z-planes drawn by their render method
// (one manager and alpha reference per plane, depth written where the depth
// image passes) against the same frame drawing the same ten quads with the
// same effect through the default method, without alpha test. On the OpenGL
// back end over SDL's headless driver at 800 x 600.

#include "BenchApplication.h"

#include <ozm_tavik/Effect_ZPlanes.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/ZPlanesRenderMethod.h>
#include <ozm_tavik/ZPlanesResource.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <orvo/RenderTask.h>

#include <RatioBenchmark.h>

#include <memory>
#include <vector>

namespace {

class ZPlanesApplication : public tavik_bench::BenchApplication {
public:
    explicit ZPlanesApplication(benchmark::State& state) : BenchApplication("z-planes benchmark", state) {}

private:
    void Release() override
    {
        if (m_Description)
            m_Description->Deactivate();
        m_Description.reset();
        if (m_Planes)
            m_Planes->Deactivate();
        m_Planes.reset();
    }

    // The planes' tasks drawn by `method`.
    void Route(orvo::RenderMethod* method)
    {
        for (orvo::RenderTask* task : m_Tasks)
            task->SetRenderMethod(method);
    }

    void Measure() override
    {
        tavik::OrvoModuleBase& module = Module();
        m_Planes = std::make_unique<tavik::ZPlanesResource>();
        m_Planes->SetNearFar(1.0f, 101.0f);
        oxa::Vector<float> depths;
        for (int i = 0; i < 10; ++i)
            depths.push_back(5.0f + 10.0f * static_cast<float>(i));
        m_Planes->SetDepths(depths);
        m_Planes->Activate();
        m_Description = std::make_unique<tavik::Node>();
        m_Description->AddChildToLayer(0, tavik::Node::LAYER_NODE_ZPLANES, m_Planes->GetNode());
        m_Description->Activate();
        nevra::GeometricInstanceLOD* lod = m_Planes->GetNode()->GetObject()->GetGeometricInstance()->GetLOD(0);
        for (uint32_t i = 0; i < lod->GetNumberOfRenderTask(); ++i)
            m_Tasks.push_back(lod->GetRenderTask(i));

        tavik::ZPlanesRenderMethod* planes = module.GetZPlanesRenderMethod();
        module.UpdateCamera();
        // Compiles every pass once on each side.
        module.RenderScene();
        Route(nullptr);
        module.RenderScene();
        oxa::bench::CompareWithPeer(
            m_State, 0.8,
            [&] {
                Route(planes);
                module.RenderScene();
            },
            [&] {
                Route(nullptr);
                module.RenderScene();
            },
            1);
        Route(planes);
    }

    std::unique_ptr<tavik::ZPlanesResource> m_Planes;
    std::unique_ptr<tavik::Node> m_Description;
    std::vector<orvo::RenderTask*> m_Tasks;
};

void BM_ZPlanesAgainstPlainQuads(benchmark::State& state)
{
    tavik_bench::BenchApplication::Run<ZPlanesApplication>(state);
}

} // namespace

BENCHMARK(BM_ZPlanesAgainstPlainQuads)
    ->Name("Ratio/ZPlanesTenPlanesAgainstTenPlainQuads")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
