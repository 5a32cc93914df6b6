// One frame of the memories puzzle with its 42 memories in view (each turned
// to face the camera, then the solved test) against a plain loop turning 42
// matrices to face the origin the same way. The puzzle's extra work is the
// handles and scene nodes it reaches each memory through: a tenth of the
// plain loop's speed is the aim.

#include "../tests/DreamWorldScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_aisdk/Engine.h>

#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// The bench's world with the dream-world node on a return visit: every
// memory stands visible in its formation.
class PuzzleWorld : public ai_bench::Bench {
public:
    PuzzleWorld()
    {
        SetUp();
        ai_bench::MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_all();
        Describe(ai_bench::dream_scene::DreamGlobal(false, false));
        Describe(ai_bench::dream_scene::DreamNode(ai_bench::InitFile(ai_bench::dream_scene::PuzzleKeys()).Text(), ""));
        Enter(ai_bench::dream_scene::kNode);
        Run(2);
    }
    ~PuzzleWorld() override { TearDown(); }

    void Frame() { ai::EngineGetSignalDoFrame().Emit(16, ++m_Frame); }

private:
    void TestBody() override {}
    uint32_t m_Frame = 1000;
};

// A matrix at `point` turned so that its +Y axis faces the origin: a turn
// about Z onto the horizontal direction, then a tilt onto the direction.
oxa::Matrix44 FacingOrigin(const oxa::Vector3& point)
{
    const float distance = point.GetLength();
    const float horizontal = std::sqrt(point.x * point.x + point.y * point.y);
    const oxa::Vector3 facing(-point.x / distance, -point.y / distance, -point.z / distance);
    const oxa::Vector3 level(-point.x / horizontal, -point.y / horizontal, 0.0f);
    const oxa::Vector3 up(0.0f, 1.0f, 0.0f);
    oxa::Vector3 axis = oxa::CrossProduct(up, level);
    axis.Normalize();
    oxa::Matrix44 turn;
    turn.SetRotationAxis(axis, std::acos(up.Dot(level)));
    oxa::Vector3 tiltAxis = oxa::CrossProduct(level, facing);
    const float tiltLength = tiltAxis.GetLength();
    oxa::Matrix44 tilt = oxa::Matrix44::Identity;
    if (tiltLength > 0.0f)
        tilt.SetRotationAxis(tiltAxis * (1.0f / tiltLength), std::acos(level.Dot(facing)));
    oxa::Matrix44 out = tilt * turn;
    out.m[3] = point.x;
    out.m[7] = point.y;
    out.m[11] = point.z;
    return out;
}

void Ratio_DreamPuzzleFrame(benchmark::State& state)
{
    PuzzleWorld world;
    std::array<oxa::Vector3, ai_bench::dream_scene::kMemories> points;
    for (uint32_t i = 0; i < ai_bench::dream_scene::kMemories; ++i)
        points[i] = oxa::Vector3(ai_bench::dream_scene::RingX(i), ai_bench::dream_scene::RingY(i), 0.3f);
    std::array<oxa::Matrix44, ai_bench::dream_scene::kMemories> matrices;
    oxa::bench::CompareWithPeer(
        state, 0.1, [&] { world.Frame(); },
        [&] {
            for (uint32_t i = 0; i < ai_bench::dream_scene::kMemories; ++i)
                matrices[i] = FacingOrigin(points[i]);
            benchmark::DoNotOptimize(matrices.data());
        });
}

BENCHMARK(Ratio_DreamPuzzleFrame)->Name("Ratio/DreamPuzzleFrameAgainstPlainBillboardLoop");

} // namespace
