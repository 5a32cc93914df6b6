// A render walk over 10,000 render tasks with a frustum, against a plain loop
// of IsCulled over the same spheres. The frustum leaves every task outside,
// so both sides do the same culling work and nothing is drawn.

#include "BenchScene.h"

#include <RatioBenchmark.h>

#include <nevra/CameraOrthogonal.h>
#include <nevra/NodeVisitorRefresh.h>
#include <nevra/NodeVisitorRender.h>

#include <orvo/Device.h>

#include <base/Frustum.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kTasks = 10000;

// Times the render visitor against direct IsCulled calls on the same bounds, with the scene built
// and refreshed beforehand.
void RatioRenderWalk(benchmark::State& state)
{
    orvo::Init();
    nevra::Init();
    {
        // Declared first in the block and therefore released last, after the camera that was
        // created with it.
        oxa::RefPtr<orvo::Device> device = orvo::Device::Create(nullptr, 800, 600, 1024, 768, false);
        oxa::RefPtr<nevra_bench::SpherePrimitive> primitive(nevra_bench::SpherePrimitive::Make());
        oxa::RefPtr<nevra::Node> root = nevra_bench::MakeRow(kTasks, primitive.Get());
        nevra::NodeVisitorRefresh refresh;
        root->Accept(&refresh);
        oxa::RefPtr<nevra::CameraOrthogonal> camera(nevra::CameraOrthogonal::Create(
            device.Get(), 2.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 100.0f, 0, 0, 1, 1, 1.0f,
            orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1, 1, 0, 0));

        // Six planes, the last one behind every sphere (z <= -10).
        oxa::Frustum frustum;
        // Each plane takes an inward normal and a point on it. The first five enclose the whole
        // row, whose centres run from x = 0 to 29997 at y = 5, z = 0.
        frustum.push_back(oxa::Plane(oxa::Vector3(1, 0, 0), oxa::Vector3(-100, 0, 0)));
        frustum.push_back(oxa::Plane(oxa::Vector3(-1, 0, 0), oxa::Vector3(1e6f, 0, 0)));
        frustum.push_back(oxa::Plane(oxa::Vector3(0, 1, 0), oxa::Vector3(0, -100, 0)));
        frustum.push_back(oxa::Plane(oxa::Vector3(0, -1, 0), oxa::Vector3(0, 100, 0)));
        frustum.push_back(oxa::Plane(oxa::Vector3(0, 0, 1), oxa::Vector3(0, 0, -100)));
        // Spheres of radius 1 reach down to z = -1, which leaves them 9 units outside. As this
        // plane comes last, a test going through the planes in order rejects a sphere only at the
        // sixth.
        frustum.push_back(oxa::Plane(oxa::Vector3(0, 0, -1), oxa::Vector3(0, 0, -10)));

        std::vector<oxa::BoundingVolume*> spheres;
        for (uint32_t i = 0; i < root->GetChildrenCount(); ++i) {
            nevra::GeometricInstance* instance = root->GetChild(i)->GetObject()->GetGeometricInstance();
            spheres.push_back(instance->GetLOD(0)->GetTransformedPrimitiveBoundingVolume(0));
        }

        nevra::NodeVisitorRender render;
        render.SetCamera(camera.Get());
        // The visitor gets a pointer, so the frustum has to stay in place for the whole
        // measurement.
        render.SetFrustum(&frustum);
        uint32_t culled = 0;
        oxa::bench::CompareWithPeer(
            state, 0.5, [&] { root->Accept(&render); },
            [&] {
                for (oxa::BoundingVolume* sphere : spheres) {
                    // Set anew for each sphere, so that nothing a call may change in it carries
                    // over to the next.
                    uint32_t mask = 0xFFFFFFFFu;
                    culled += sphere->IsCulled(frustum, mask) ? 1u : 0u;
                }
                // The sum runs on across iterations and is not checked; it gives the culling
                // results a use, so the compiler cannot drop the loop.
                benchmark::DoNotOptimize(culled);
            },
            kTasks);
        // A drawn primitive would mean that the walk was timed with drawing work the loop does not
        // have, so the result is rejected.
        if (render.GetNumberOfPrimitivesRendered() != 0)
            state.SkipWithError("the frustum let tasks through");
    }
    // Shut down in the reverse order of the Init calls, once the block above has released its
    // objects.
    nevra::Shutdown();
    orvo::Shutdown();
}
BENCHMARK(RatioRenderWalk)->Name("Ratio/Nevra/RenderWalk10000Tasks");

} // namespace
