// The geometry paths a frame leans on: refreshing a vertex array and
// uploading it (against a plain copy of the same bytes), fitting a box to a
// primitive's positions, and a segment test against every triangle of a mesh.

#include <RatioBenchmark.h>

#include <orvo/BoundingMesh.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/LineList.h>
#include <orvo_recording/Recorder.h>

#include <base/Line3D.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

std::vector<oxa::Vector3> Points(uint32_t count)
{
    std::vector<oxa::Vector3> points(count);
    for (uint32_t i = 0; i < count; ++i)
        points[i] = oxa::Vector3(static_cast<float>(i % 97), static_cast<float>(i % 89) * 0.5f,
                                 static_cast<float>(i % 83) * 0.25f);
    return points;
}

// ModifyEnd and Compile of a position array: the upload into the recorded
// platform copy is the memcpy the peer does, so the ratio shows what the
// array's bookkeeping and the back end's log cost on top.
void RatioArrayUpload(benchmark::State& state)
{
    const uint32_t count = static_cast<uint32_t>(state.range(0));
    const std::vector<oxa::Vector3> points = Points(count);
    oxa::RefPtr<orvo::ArrayVertexPos> array = orvo::ArrayVertexPos::Create(count, points.data());
    std::vector<oxa::Vector3> target(count);
    orvo_recording::Recorder& log = orvo_recording::Recorder::Get();
    oxa::bench::CompareWithPeer(
        state, 0.8,
        [&] {
            array->ModifyEnd();
            array->Compile();
            log.Reset(); // keeps the log from growing over the run
            benchmark::ClobberMemory();
        },
        [&] {
            std::memcpy(target.data(), points.data(), std::size_t{count} * sizeof(oxa::Vector3));
            benchmark::DoNotOptimize(target.data());
            benchmark::ClobberMemory();
        },
        count);
}
BENCHMARK(RatioArrayUpload)->Name("Ratio/ArrayVertexPos/ModifyEndCompile")->ArgName("elements")
    ->Arg(1 << 10)->Arg(1 << 14)->Arg(1 << 17)->Arg(1 << 20);

// GetBoundingVolume refits the box at every call: nanoseconds a point.
void RatioBoundingVolume(benchmark::State& state)
{
    const uint32_t count = static_cast<uint32_t>(state.range(0));
    const std::vector<oxa::Vector3> points = Points(count);
    oxa::RefPtr<orvo::PointList> primitive = orvo::PointList::Create();
    primitive->SetArrayVertexPos(orvo::ArrayVertexPos::Create(count, points.data()));
    oxa::bench::CompareWithLimit(
        state, 10.0,
        [&] {
            benchmark::DoNotOptimize(primitive->GetBoundingVolume());
            benchmark::ClobberMemory();
        },
        count);
}
BENCHMARK(RatioBoundingVolume)->Name("Ratio/EditablePrimitive/GetBoundingVolume")->ArgName("points")
    ->Arg(10000)->Arg(100000);

// A segment through a grid of 10k indexed triangles: nanoseconds a triangle.
void RatioMeshIntersection(benchmark::State& state)
{
    constexpr uint32_t kSide = 71; // 71 x 71 quads, two triangles each: 10082 triangles
    std::vector<oxa::Vector3> positions;
    for (uint32_t y = 0; y <= kSide; ++y)
        for (uint32_t x = 0; x <= kSide; ++x)
            positions.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.0f);
    std::vector<uint16_t> indices;
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x) {
            const uint16_t a = static_cast<uint16_t>(y * (kSide + 1) + x);
            const uint16_t b = static_cast<uint16_t>(a + 1);
            const uint16_t c = static_cast<uint16_t>(a + kSide + 1);
            const uint16_t d = static_cast<uint16_t>(c + 1);
            indices.insert(indices.end(), {a, b, c, c, b, d});
        }
    oxa::RefPtr<orvo::IndexedTriangleList> mesh = orvo::IndexedTriangleList::Create();
    mesh->SetArrayVertexPos(orvo::ArrayVertexPos::Create(static_cast<uint32_t>(positions.size()), positions.data()));
    mesh->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(static_cast<uint32_t>(indices.size()), indices.data()));
    oxa::RefPtr<orvo::BoundingMesh> volume = orvo::BoundingMesh::Create(mesh.Get());
    const uint32_t triangles = mesh->GetNumberOfTriangles();
    std::vector<oxa::Vector3> hits(triangles);
    const oxa::Segment3D segment =
        oxa::Segment3D::FromPoints(oxa::Vector3(10.3f, 20.6f, 5.0f), oxa::Vector3(10.3f, 20.6f, -5.0f));
    oxa::bench::CompareWithLimit(
        state, 100.0,
        [&] {
            int32_t count = 0;
            benchmark::DoNotOptimize(volume->FindIntersection(segment, count, hits.data(),
                                                              static_cast<int32_t>(hits.size()), nullptr, nullptr,
                                                              nullptr));
            benchmark::ClobberMemory();
        },
        triangles);
}
BENCHMARK(RatioMeshIntersection)->Name("Ratio/BoundingMesh/FindIntersection")->ArgName("triangles")->Arg(10082);

} // namespace
