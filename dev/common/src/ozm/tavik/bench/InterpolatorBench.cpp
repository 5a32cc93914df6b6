// Timed values and ripples against plain loops doing the same arithmetic, in
// one run:
// - one engine step of 1,000 playing float interpolators with one modifier
//   each, half of them paused, against 1,000 std::function calls computing
//   the same ramps (per interpolator);
// - ApplyRippleModifiers of three ripples (two planar, one circular) on a
//   10,000-vertex task against a plain sinf loop computing the same
//   displacement (per vertex).
// ratio = peer time / our time.
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/Modifier.h>
#include <ozm_tavik/RippleModifier.h>

#include <RatioBenchmark.h>

#include <orvo/Array.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/Module.h>
#include <orvo/RenderTask.h>

#include <base/RefPtr.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kInterpolators = 1000;
constexpr uint32_t kVertices = 10000;

void BM_InterpolatorStepVsFunctions(benchmark::State& state)
{
    std::vector<std::unique_ptr<tavik::InterpolatorLinear<float>>> interpolators;
    for (uint32_t i = 0; i < kInterpolators; ++i) {
        auto interpolator = std::make_unique<tavik::InterpolatorLinear<float>>(0.0f, 1.0f + i, 1000 + i, true);
        interpolator->AddModifier(new tavik::ModifierAdd<float>(0.5f));
        interpolator->Play();
        if (i % 2 == 1)
            interpolator->Paused(true);
        interpolators.push_back(std::move(interpolator));
    }
    tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
    uint32_t frame = 0;

    std::vector<std::function<float(float)>> ramps;
    std::vector<float> times(kInterpolators, 0.0f);
    for (uint32_t i = 0; i < kInterpolators; ++i) {
        const float end = 1.0f + static_cast<float>(i);
        const float duration = 1000.0f + static_cast<float>(i);
        ramps.emplace_back([end, duration](float time) { return end * (time / duration) + 0.5f; });
    }
    float sink = 0.0f;
    oxa::bench::CompareWithPeer(
        state, 0.5, [&] { engine->SignalDoFrame.Emit(16, ++frame); },
        [&] {
            for (uint32_t i = 0; i < kInterpolators; ++i) {
                times[i] = std::fmod(times[i] + 16.0f, 1000.0f + static_cast<float>(i));
                sink += ramps[i](times[i]);
            }
            benchmark::DoNotOptimize(sink);
        },
        kInterpolators);
    interpolators.clear();
    tavik::Engine::DestroySingletonInstance();
}

void BM_RippleVsSinf(benchmark::State& state)
{
    orvo::Init();
    std::vector<oxa::Vector3> positions(kVertices);
    for (uint32_t v = 0; v < kVertices; ++v)
        positions[v] = oxa::Vector3(static_cast<float>(v % 100) * 0.01f, static_cast<float>(v / 100) * 0.01f,
                                    static_cast<float>(v * 7 % 13) * 0.01f);
    {
        oxa::RefPtr<orvo::IndexedTriangleList> primitive(orvo::IndexedTriangleList::Create());
        oxa::RefPtr<orvo::ArrayVertexPos> array(orvo::ArrayVertexPos::Create(kVertices, positions.data()));
        primitive->SetArrayVertexPos(array.Get());
        oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(primitive.Get(), nullptr, nullptr));

        tavik::rippleModifier ripples[3];
        ripples[0].SetIsPlanar(true);
        ripples[1].SetIsPlanar(true);
        ripples[1].SetVectorNormalToPlane(oxa::Vector3(0.0f, 0.0f, 1.0f));
        ripples[2].SetVectorNormalToPlane(oxa::Vector3(1.0f, 0.0f, 0.0f));
        // Frequencies of their own, so that no wave repeats another's sines.
        const float frequencies[3] = {25.0f, 23.0f, 21.0f};
        for (int r = 0; r < 3; ++r) {
            ripples[r].SetUseVertexWeight(false);
            ripples[r].SetFrequency(frequencies[r]);
        }
        tavik::RippleModifierList list{&ripples[0], &ripples[1], &ripples[2]};

        std::vector<oxa::Vector3> out(kVertices);
        float angle = 0.0f;
        oxa::bench::CompareWithPeer(
            state, 0.8, [&] { tavik::ApplyRippleModifiers(list, task.Get(), 16, oxa::Matrix44::Identity); },
            [&] {
                angle = std::fmod(angle + 0.32f, 6.2831855f);
                // The same waves written out: along -Y from the XZ plane, along
                // +Z from the XY plane, and a circle in the YZ plane.
                const float r = 0.70710677f;
                for (uint32_t v = 0; v < kVertices; ++v) {
                    const oxa::Vector3& p = positions[v];
                    const float a = 0.02f * (std::sin(p.z * 25.0f + angle) + std::sin(-p.x * 25.0f + angle));
                    const float b = 0.02f * (std::sin(p.y * 23.0f + angle) + std::sin(-p.x * 23.0f + angle));
                    const float theta = p.x * 21.0f + angle;
                    const float c = std::cos(theta) * 0.02f;
                    const float s = std::sin(theta) * 0.02f;
                    out[v] = oxa::Vector3(p.x, p.y - a + (c - s) * r, p.z + b + (c + s) * r);
                }
                benchmark::DoNotOptimize(out.data());
            },
            kVertices);
    }
    orvo::Shutdown();
}

} // namespace

BENCHMARK(BM_InterpolatorStepVsFunctions)->Name("Ratio/InterpolatorStepVsStdFunction")->Iterations(200);
BENCHMARK(BM_RippleVsSinf)->Name("Ratio/RippleApplyVsSinf")->Iterations(100);
