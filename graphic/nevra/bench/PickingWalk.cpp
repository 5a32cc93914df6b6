// A picking walk over 10,000 sphere instances, against a plain loop of
// FindIntersection over the same spheres. The segment runs along the row of
// spheres.

#include "BenchScene.h"

#include <RatioBenchmark.h>

#include <nevra/CameraOrthogonal.h>
#include <nevra/NodeVisitorIntersectSegmentWithGeometricInstance.h>
#include <nevra/NodeVisitorRefresh.h>

#include <base/Line3D.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kInstances = 10000;

// Builds the row once, then times the picker's walk against the loop on identical bounds. Setup
// stays outside the two timed lambdas.
void RatioPickingWalk(benchmark::State& state)
{
    orvo::Init();
    nevra::Init();
    {
        // The inner block releases the scene, camera and visitor before the shutdown calls below
        // it.
        oxa::RefPtr<nevra_bench::SpherePrimitive> primitive(nevra_bench::SpherePrimitive::Make());
        oxa::RefPtr<nevra::Node> root = nevra_bench::MakeRow(kInstances, primitive.Get());
        nevra::NodeVisitorRefresh refresh;
        // Each node has just been given its translation, so the refresh has to run before the
        // transformed bounds are read.
        root->Accept(&refresh);
        oxa::RefPtr<nevra::CameraOrthogonal> camera(nevra::CameraOrthogonal::Create(
            nullptr, 2.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 100.0f, 0, 0, 1, 1, 1.0f,
            orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1, 1, 0, 0));

        // Plain pointers into the scene, valid while root keeps the instances alive.
        std::vector<oxa::BoundingVolume*> spheres;
        for (uint32_t i = 0; i < root->GetChildrenCount(); ++i) {
            nevra::GeometricInstance* instance = root->GetChild(i)->GetObject()->GetGeometricInstance();
            spheres.push_back(instance->GetLOD(0)->GetTransformedPrimitiveBoundingVolume(0));
        }
        // Runs through the sphere centres, from x = -10 to 30010. The last centre is at 29997, so
        // both ends lie outside the row.
        const oxa::Segment3D segment = oxa::Segment3D::FromPoints(
            oxa::Vector3(-10, 5, 0), oxa::Vector3(3.0f * kInstances + 10.0f, 5, 0));

        nevra::NodeVisitorIntersectSegmentWithGeometricInstance picker;
        picker.SetCamera(camera.Get());
        picker.SetSegment(segment);
        std::vector<float> plain;
        plain.reserve(kInstances);
        oxa::bench::CompareWithPeer(
            state, 0.5,
            [&] {
                // Without this the hits of earlier iterations would pile up and the final count
                // could not match the loop's.
                picker.ClearIntersections();
                root->Accept(&picker);
            },
            [&] {
                plain.clear();
                oxa::Vector3 points[10];
                for (oxa::BoundingVolume* sphere : spheres) {
                    int32_t count = 0;
                    // Stores a squared distance, which needs no square root: a hit at x = -1 lies
                    // 9 from the start and gives 81.
                    if (sphere->FindIntersection(segment, count, points, 10, nullptr, nullptr, nullptr))
                        plain.push_back((points[0] - segment.Origin()).GetSquareLength());
                }
                benchmark::DoNotOptimize(plain.data());
            },
            kInstances);
        // Both sides must find the same hits (over so long a segment the
        // sphere test misses some far spheres through rounding, on both sides).
        if (static_cast<size_t>(picker.GetNumberOfIntersections()) != plain.size())
            state.SkipWithError("the walk and the loop found different hits");
    }
    nevra::Shutdown();
    orvo::Shutdown();
}
BENCHMARK(RatioPickingWalk)->Name("Ratio/Nevra/PickingWalk10000Spheres");

} // namespace
