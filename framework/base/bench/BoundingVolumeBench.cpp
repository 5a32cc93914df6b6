// Culling of many oriented boxes against a camera frustum, and the
// least-volume box fit of a point cloud.
#include <base/BoundingVolumeFitting.h>
#include <base/Frustum.h>
#include <base/Matrix33.h>
#include <base/OrientedBox3D.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A perspective frustum looking down -z: near, far and four sides, each with
// a unit normal facing the inside.
oxa::Frustum MakeFrustum()
{
    // Going by the near and far notes, a point p is inside a plane when the dot product of normal
    // and p is at least the fourth number. For z = -50, near gives 50 >= 1 and far gives -50 >=
    // -100.
    oxa::Frustum frustum;
    const float s = std::sin(0.6f), c = std::cos(0.6f);
    frustum.push_back(oxa::Plane(0, 0, -1, 1));     // near: z <= -1
    frustum.push_back(oxa::Plane(0, 0, 1, -100));   // far: z >= -100
    // The four sides pass through the origin and lean 0.6 radians from the view axis. At z = -10
    // the left plane asks for x * c + 10 * s >= 0, so x may go down to about -6.84. The normals
    // have length one because c * c + s * s is 1.
    frustum.push_back(oxa::Plane(c, 0, -s, 0));     // left
    frustum.push_back(oxa::Plane(-c, 0, -s, 0));    // right
    frustum.push_back(oxa::Plane(0, c, -s, 0));     // bottom
    frustum.push_back(oxa::Plane(0, -c, -s, 0));    // top
    return frustum;
}

std::vector<oxa::OrientedBox3D> MakeBoxes(int count)
{
    // A fixed seed gives the same boxes on each run of a build, which keeps timings comparable.
    std::mt19937 engine(1);
    // Centres reach past the frustum on purpose of variety: depth runs from -120 to 10 while the
    // planes keep -100 to -1, so the set mixes boxes inside, outside and across the planes.
    std::uniform_real_distribution<float> position(-60.0f, 60.0f), depth(-120.0f, 10.0f), size(0.2f, 4.0f),
        angle(-3.14159f, 3.14159f), unit(-1.0f, 1.0f);
    std::vector<oxa::OrientedBox3D> boxes;
    boxes.reserve(count);
    for (int i = 0; i < count; ++i) {
        oxa::Vector3 axis(unit(engine), unit(engine), unit(engine));
        axis.Normalize();
        oxa::Matrix33 rotation;
        rotation.SetRotationAxis(axis, angle(engine));
        oxa::Vector3 axes[3];
        // The columns of a rotation are perpendicular unit vectors, so they can serve directly as
        // the box's axes.
        for (int k = 0; k < 3; ++k)
            rotation.GetColumn(k, axes[k]);
        boxes.emplace_back(oxa::Vector3(position(engine), position(engine), depth(engine)), axes[0], axes[1], axes[2],
                           oxa::Vector3(size(engine), size(engine), size(engine)));
    }
    return boxes;
}

void BM_IsCulledOrientedBoxes(benchmark::State& state)
{
    oxa::Frustum frustum = MakeFrustum();
    std::vector<oxa::OrientedBox3D> boxes = MakeBoxes(int(state.range(0)));
    for (auto _ : state) {
        int culled = 0;
        uint32_t flagsSum = 0;
        for (oxa::OrientedBox3D& box : boxes) {
            // The sum below reads flags after every call, so IsCulled has to set it whether or not
            // the box is culled.
            uint32_t flags;
            culled += box.IsCulled(frustum, flags);
            flagsSum += flags;
        }
        // Both totals are consumed, so neither the verdicts nor the flags can be optimised away.
        benchmark::DoNotOptimize(culled);
        benchmark::DoNotOptimize(flagsSum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IsCulledOrientedBoxes)->Arg(10000);

void BM_OptimalBoxFit(benchmark::State& state)
{
    std::mt19937 engine(2);
    std::normal_distribution<float> spread(0.0f, 1.0f);
    oxa::Matrix33 rotation;
    // The axis already has length one: 0.2304 + 0.36 + 0.4096 = 1.
    rotation.SetRotationAxis(oxa::Vector3(0.48f, 0.6f, 0.64f), 0.8f);
    std::vector<oxa::Vector3> points;
    for (int i = 0; i < state.range(0); ++i) {
        // The cloud is stretched 4 : 1.5 : 0.5 and then turned, so its long directions do not line
        // up with the coordinate axes and the fit has an orientation to find.
        oxa::Vector3 p(4.0f * spread(engine), 1.5f * spread(engine), 0.5f * spread(engine));
        rotation.Transform(p, p);
        points.push_back(p);
    }
    oxa::OrientedBox3D box;
    for (auto _ : state) {
        oxa::OrientedBox_ComputeOptimal(box, int32_t(points.size()), points.data());
        benchmark::DoNotOptimize(box.Extents());
    }
    // Counts points, not fits: one iteration over 1000 points adds 1000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OptimalBoxFit)->Arg(1000)->Unit(benchmark::kMillisecond);

// Uses an even, unrotated cloud in a cube from -5 to 5, unlike the stretched one above, so the two
// fits are timed on different shapes.
void BM_FastBoxFit(benchmark::State& state)
{
    std::mt19937 engine(3);
    std::uniform_real_distribution<float> spread(-5.0f, 5.0f);
    std::vector<oxa::Vector3> points;
    for (int i = 0; i < state.range(0); ++i)
        points.emplace_back(spread(engine), spread(engine), spread(engine));
    oxa::OrientedBox3D box;
    for (auto _ : state) {
        oxa::OrientedBox_ComputeFastest(box, int32_t(points.size()), points.data());
        benchmark::DoNotOptimize(box.Extents());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FastBoxFit)->Arg(1000);

} // namespace
