// The projector beam's per-frame matrices (the stages' offsets, the chain
// through the camera with the inverse of its user-to-engine matrix, the two
// texture matrices) against the same 4 x 4 products in a plain loop over
// float arrays. The inverse and the finiteness checks are the beam's own
// extra work: at least half the plain loop's speed is the aim.
#include <ozm_ai_w1/w1_z04.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

// The products of one beam update: the projection's turn, the five of the
// camera chain and the stages' three and two.
constexpr int kProducts = 11;

void Multiply(const float* a, const float* b, float* out)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[4 * i + j] = a[4 * i] * b[j] + a[4 * i + 1] * b[4 + j] + a[4 * i + 2] * b[8 + j] +
                             a[4 * i + 3] * b[12 + j];
}

oxa::Matrix44 Camera(float angle)
{
    oxa::Matrix44 turn, move;
    turn.SetRotationY(angle);
    move.SetTranslation(oxa::Vector3(1.0f, 2.0f, 3.0f));
    return move * turn;
}

void Ratio_BeamUpdate(benchmark::State& state)
{
    ai::BeamStages stages;
    const oxa::Matrix44 userToEngine = Camera(0.3f);
    const oxa::Matrix44 camera = Camera(1.1f);
    const oxa::Matrix44 projection = Camera(-0.4f);
    oxa::Matrix44 stage0, stage1;

    float plain[kProducts + 1][16];
    for (int k = 0; k <= kProducts; ++k)
        for (int e = 0; e < 16; ++e)
            plain[k][e] = std::sin(float(k * 16 + e));
    float buffers[2][16] = {};

    uint32_t ok = 0;
    oxa::bench::CompareWithPeer(
        state, 0.5,
        [&] {
            stages.offset[0].x += 0.005f * 0.016f;
            stages.offset[1].y += 0.02f * 0.016f;
            ok += stages.Matrices(userToEngine, camera, projection, stage0, stage1) ? 1 : 0;
            benchmark::DoNotOptimize(stage0);
            benchmark::DoNotOptimize(stage1);
        },
        [&] {
            plain[0][3] += 0.005f * 0.016f;
            Multiply(plain[0], plain[1], buffers[0]);
            for (int k = 2; k <= kProducts; ++k)
                Multiply(buffers[k % 2], plain[k], buffers[(k + 1) % 2]);
            benchmark::DoNotOptimize(buffers);
        });
    benchmark::DoNotOptimize(ok);
}

BENCHMARK(Ratio_BeamUpdate)->Name("Ratio/BeamUpdateAgainstPlainProducts");

} // namespace
