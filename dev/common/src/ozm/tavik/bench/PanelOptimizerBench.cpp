// One frame of the panel optimizer over 500 active panels against its bare
// work: two IsCulled calls per panel (the view and the doubled view) over the
// same bounding volumes in a plain loop. Ratio = loop time / optimizer time,
// per panel.
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/ErrorCategory.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/PanelResource.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>

#include <base/BoundingVolume.h>
#include <base/ErrorManager.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>
#include <base/QueryDevice.h>
#include <base/TextOutputDevice.h>

#include "RenderingCore.h"

#include <RatioBenchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kPanels = 500;

// Panels spread all around the viewer, so that every state occurs.
struct Bed {
    // Declared first, so it is constructed before the panels and destroyed after them.
    tavik_bench::RenderingCore core;
    std::vector<std::unique_ptr<tavik::PanelResource>> panels;
    // Borrowed pointers, taken from the panels' geometric instances. An entry can be null, which
    // the plain loop checks for.
    std::vector<oxa::BoundingVolume*> volumes;

    Bed()
    {
        oxa::QueryDevice::SetSilent(true);
        // Static, so that the address given to the error manager stays valid after this
        // constructor returns.
        static oxa::TextOutputDeviceNull quiet(false);
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(tavik::GetErrorCategoryId(), &quiet);
        const std::string text = "{panel distance(f32, 5) width(f32, 2) height(f32, 2) nx(u32, 2) ny(u32, 2) "
                                 "spherised(bool, false)}";
        std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(text.data(), text.size(), "bench.dsc"));
        for (uint32_t i = 0; i < kPanels; ++i) {
            auto panel = std::make_unique<tavik::PanelResource>();
            panel->LoadParameters(file.get(), nullptr);
            // The first angle cycles through 13 values from -45 to 39 in steps of 7, while the
            // second climbs by 0.72 up to 359.28 for the last panel, nearly a full turn. Panel 14,
            // for example, gets -38 and 10.08.
            panel->SetOrientation(static_cast<float>(i % 13) * 7.0f - 45.0f, static_cast<float>(i) * 0.72f);
            panel->GetNode()->RefreshMatrix();
            tavik::PanelOptimizer::Add(panel.get());
            nevra::GeometricInstance* instance = panel->GetPlaneNode()->GetObject()->GetGeometricInstance();
            volumes.push_back(instance->GetLOD(0)->GetTransformedPrimitiveBoundingVolume(0));
            // Moving the unique_ptr does not move the panel itself, so the pointer already handed
            // to the optimizer remains good.
            panels.push_back(std::move(panel));
        }
        // Called once all panels are added, and before the benchmark reads the wide frustum.
        tavik::PanelOptimizer::GetSingletonInstance()->OnFrustumPlanesChanged();
    }
};

void BM_OptimizerFrameVsCulling(benchmark::State& state)
{
    // Static, so a repeated call of this function does not add another 500 panels. It comes ahead
    // of the singletons used below because its constructor sets up the rendering core.
    static Bed bed;
    tavik::PanelOptimizer* optimizer = tavik::PanelOptimizer::GetSingletonInstance();
    tavik::Camera* camera = tavik::Camera::GetSingletonInstance();
    // Both frusta are held as local values, so the plain loop tests against the same planes in
    // each iteration.
    oxa::Frustum view = camera->GetFrustumPlanesInWorldSpace();
    oxa::Frustum wide = optimizer->GetWideFrustum();
    uint32_t culled = 0;
    oxa::bench::CompareWithPeer(
        state, 0.5, [optimizer] { optimizer->OnDoFrame(16, 1); },
        [&] {
            uint32_t planes = 0;
            for (oxa::BoundingVolume* volume : bed.volumes) {
                if (!volume)
                    continue;
                // The second test runs whatever the first one returned, so a panel with a volume
                // costs exactly two calls. Adding up the results keeps the compiler from dropping
                // them.
                culled += volume->IsCulled(view, planes) ? 1 : 0;
                culled += volume->IsCulled(wide, planes) ? 1 : 0;
            }
            benchmark::DoNotOptimize(culled);
        },
        kPanels);
}

} // namespace

BENCHMARK(BM_OptimizerFrameVsCulling)->Name("Ratio/PanelOptimizerFrameVsIsCulled")->Iterations(50);
