// One frame of the collision manager's picking over 200 registered
// geometries tested triangle by triangle (each a grid of 128 triangles:
// 40 places across the view, five deep, so that the ray under the cursor
// meets the five in the middle) against a brute-force loop that intersects
// the same ray with every one of their 25,600 triangles in world space: what
// the scene-graph test in front of the exact test saves, with the frame's
// camera update and ray included on our side. On the OpenGL back end over
// SDL's headless driver.

#include "BenchApplication.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/GeometryResource.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>
#include <orvo/Array.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderTask.h>

#include <base/BoundingSphere.h>
#include <base/Geometry.h>
#include <base/Line3D.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Triangle.h>
#include <base/Vector2.h>

#include <RatioBenchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr uint32_t kAcross = 40;
constexpr uint32_t kDeep = 5;
// 8 x 8 cells need 9 x 9 = 81 vertices and 8 x 8 x 6 = 384 indices.
constexpr uint32_t kCells = 8; // per side of a geometry's grid

// Keeps the same scene twice: as geometries registered with the collision manager, and as a flat
// list of world-space triangles for the brute-force loop. BuildScene fills both from the same
// vertices and matrices, so the two sides work on equal geometry.
class PickingApplication : public tavik_bench::BenchApplication {
public:
    explicit PickingApplication(benchmark::State& state) : BenchApplication("picking benchmark", state) {}

private:
    void Release() override
    {
        // The geometries go first, while the manager they were registered with still exists.
        m_Geometries.clear();
        tavik::CCollisionManager::DestroySingletonInstance();
    }

    // A grid of kCells x kCells squares in the plane y = 0, from -1 to +1.
    static oxa::RefPtr<orvo::IndexedTriangleList> Grid(std::vector<oxa::Vector3>& positions,
                                                       std::vector<uint16_t>& indices)
    {
        // Appends to both vectors, which must arrive empty because the indices count from vertex
        // 0. The loops run up to and including kCells, since a row of 8 squares has 9 vertices:
        // column 0 lies at -1, column 4 at 0 and column 8 at +1.
        for (uint32_t row = 0; row <= kCells; ++row) {
            for (uint32_t column = 0; column <= kCells; ++column)
                positions.emplace_back(-1.0f + 2.0f * column / kCells, 0.0f, -1.0f + 2.0f * row / kCells);
        }
        for (uint32_t row = 0; row < kCells; ++row) {
            for (uint32_t column = 0; column < kCells; ++column) {
                // Vertices are numbered row by row, 9 to a row. Row 1, column 2 gives corner 11
                // and above 20, hence the triangles 11, 12, 20 and 20, 12, 21. The highest index
                // is 80, well within 16 bits.
                const auto corner = static_cast<uint16_t>(row * (kCells + 1) + column);
                const auto above = static_cast<uint16_t>(corner + kCells + 1);
                for (uint16_t index : {corner, static_cast<uint16_t>(corner + 1), above, above,
                                       static_cast<uint16_t>(corner + 1), static_cast<uint16_t>(above + 1)})
                    indices.push_back(index);
            }
        }
        oxa::RefPtr<orvo::IndexedTriangleList> grid(orvo::IndexedTriangleList::Create());
        grid->SetArrayVertexPos(orvo::ArrayVertexPos::Create(static_cast<uint32_t>(positions.size()), positions.data()));
        grid->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(static_cast<uint32_t>(indices.size()), indices.data()));
        return grid;
    }

    void BuildScene()
    {
        tavik::CCollisionManager* manager = tavik::CCollisionManager::GetSingletonInstance();
        for (uint32_t depth = 0; depth < kDeep; ++depth) {
            // Places alternate between positive and negative x in steps of 4: place 1 stands at 4,
            // place 2 at -4 and place 39 at 80. A grid reaches 1 to either side of its centre, so
            // neighbours leave a gap of 2 and never overlap.
            for (uint32_t place = 0; place < kAcross; ++place) {
                // Fresh vectors for each geometry, because Grid appends to what it is given.
                std::vector<oxa::Vector3> positions;
                std::vector<uint16_t> indices;
                const oxa::RefPtr<orvo::IndexedTriangleList> grid = Grid(positions, indices);
                oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(grid.Get(), nullptr, nullptr));
                oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
                // The corners of the grid lie about 1.414 from its centre, so a radius of 1.5
                // encloses all of it. A sphere that is too small could let the scene-graph test
                // reject a grid the ray does meet.
                lod->AddRenderTask(task.Get(), new oxa::BoundingSphere(oxa::Vector3(0, 0, 0), 1.5f));
                oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
                instance->AddLOD(lod.Get());
                oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
                node->SetObject(instance.Get());
                // Place 0 lies on the ray; the others stand beside it.
                const float x = static_cast<float>((place + 1) / 2) * 4.0f * (place % 2 ? 1.0f : -1.0f);
                // The five layers stand at y = 50, 60, 70, 80 and 90, one behind the other.
                const float y = 50.0f + 10.0f * static_cast<float>(depth);
                oxa::Matrix44 matrix = oxa::Matrix44::Identity;
                // Elements 3 and 7 carry the x and y translation. The z translation stays 0 from
                // the identity matrix.
                matrix.m[3] = x;
                matrix.m[7] = y;
                node->SetLocalMatrix(matrix);
                nevra::NodeVisitorRefresh refresh;
                node->Accept(&refresh);

                auto geometry = std::make_unique<tavik::GeometryResource>();
                geometry->Set(node.Get());
                geometry->SetCollisionPrecision(tavik::GeometryResource::COLLISION_PRECISION_TRIANGLE);
                // The manager is given a plain pointer while m_Geometries owns the object; the
                // move below leaves its address unchanged.
                manager->Register(geometry.get());
                m_Geometries.push_back(std::move(geometry));

                // Takes three indices at a time; the bound i + 2 < size keeps the last read inside
                // the vector.
                for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                    oxa::Vector3 corners[3];
                    for (int c = 0; c < 3; ++c)
                        matrix.TransformPoint(corners[c], positions[indices[i + c]]);
                    // A triangle is given as one corner and the two edges leaving it, not as three
                    // corners. The corners are transformed beforehand, so the timed loop needs no
                    // matrix.
                    m_Triangles.emplace_back(corners[0], corners[1] - corners[0], corners[2] - corners[0]);
                }
            }
        }
    }

    void Measure() override
    {
        BuildScene();
        tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.5f, 0.55f));
        tavik::CCollisionManager* manager = tavik::CCollisionManager::GetSingletonInstance();
        oxa::Segment3D ray(oxa::Vector3(0, 0, 0), oxa::Vector3(0, 0, 0));
        // The camera is updated and the cursor placed before the ray is made, as the ray comes
        // from the cursor position. It is then kept fixed for the brute-force side.
        Module().UpdateCamera();
        // Without a ray there is nothing to compare, so the method returns before any timing.
        if (!Module().CreateRayFromCursorPosition(ray))
            return;
        uint32_t frame = 0;
        uint64_t hits = 0;
        oxa::bench::CompareWithPeer(
            m_State, 0.5, [&] { manager->OnDoFrame(16, ++frame); },
            [&] {
                // Goes through the whole list even after a hit, so the work does not depend on
                // where the ray lands.
                for (const oxa::Triangle& triangle : m_Triangles) {
                    oxa::Vector3 point;
                    float t = 0.0f;
                    if (oxa::FindIntersection(ray, triangle, point, t))
                        ++hits;
                }
            });
        // hits adds up over all the iterations. It is used here only so that the intersection
        // tests cannot be optimized away.
        benchmark::DoNotOptimize(hits);
        // Read after the timing, from the last frame. The counter shows in the report how many
        // geometries picking found, so a run that hit nothing can be told from a useful one.
        ozm_base::StringList under;
        manager->GetCurrentIntersections(under);
        m_State.counters["hit"] = static_cast<double>(under.size());
    }

    std::vector<std::unique_ptr<tavik::GeometryResource>> m_Geometries;
    std::vector<oxa::Triangle> m_Triangles;
};

void BM_PickingFrameAgainstBruteForceTriangles(benchmark::State& state)
{
    tavik_bench::BenchApplication::Run<PickingApplication>(state);
    tavik::CCollisionManager::DestroySingletonInstance();
}

} // namespace

BENCHMARK(BM_PickingFrameAgainstBruteForceTriangles)
    ->Name("Ratio/PickingFrame200GeometriesExactTriangles")
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);
