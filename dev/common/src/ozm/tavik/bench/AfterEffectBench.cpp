// One frame of the render module with after effects enabled, each alone and
// all together, against the bare scene frame (the same begin, clear, scene,
// full-viewport pass, end and swap without post-processing); and the
// manager's per-frame Refresh of an unchanged chain against a plain loop over
// ten enabled flags. On the OpenGL back end over SDL's headless driver at
// 800 x 600.

#include "BenchApplication.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/BlurEffect.h>
#include <ozm_tavik/HazeEffect.h>
#include <ozm_tavik/LensEffect.h>
#include <ozm_tavik/OverlayEffect.h>
#include <ozm_tavik/PictureEffect.h>
#include <ozm_tavik/TelescopeEffect.h>
#include <ozm_tavik/WarpEffect.h>



#include <array>
#include <vector>

namespace {

// The effects a frame can run every frame (the grab disables itself after
// one pass; the depth of field is measured with its own work).
std::vector<tavik::AfterEffect*> Effects(tavik::OrvoModuleBase& module)
{
    return {&module.GetAmuletEffect(),  &module.GetBlurEffect(),      &module.GetHazeEffect(),
            &module.GetOverlayEffect(), &module.GetWarpEffect(),      &module.GetTelescopeEffect(),
            &module.GetPictureEffect(), &module.GetLensEffect()};
}

class AfterEffectFrameApplication : public tavik_bench::BenchApplication {
public:
    explicit AfterEffectFrameApplication(benchmark::State& state)
        : BenchApplication("after effect benchmark", state), m_Which(state.range(0))
    {
    }

private:
    void Release() override
    {
        for (tavik::AfterEffect* effect : Effects(Module()))
            effect->Enable(false);
    }

    void Measure() override
    {
        tavik::OrvoModuleBase& module = Module();
        const std::vector<tavik::AfterEffect*> effects = Effects(module);
        for (size_t i = 0; i < effects.size(); ++i) {
            if (m_Which < 0 || static_cast<size_t>(m_Which) == i)
                effects[i]->Enable(true);
        }
        module.UpdateCamera();
        module.RenderScene(); // compiles every pass once
        CompareWithBareFrame(0.05);
        m_State.SetLabel(m_Which < 0 ? "all" : effects[static_cast<size_t>(m_Which)]->Name());
    }

    int64_t m_Which;
};

void BM_AfterEffectFrameAgainstBareFrame(benchmark::State& state)
{
    tavik_bench::BenchApplication::Run<AfterEffectFrameApplication>(state);
}

class RefreshApplication : public tavik_bench::BenchApplication {
public:
    explicit RefreshApplication(benchmark::State& state) : BenchApplication("after effect refresh benchmark", state) {}

private:
    void Release() override { Module().GetPictureEffect().Enable(false); }

    void Measure() override
    {
        Module().GetPictureEffect().Enable(true);
        tavik::AfterEffectManager* manager = tavik::AfterEffectManager::GetSingletonInstance();
        manager->Refresh();
        std::array<volatile bool, 10> flags{};
        flags[8] = true;
        bool any = false;
        oxa::bench::CompareWithPeer(
            m_State, 0.2, [manager, &any] { any = manager->Refresh() || any; },
            [&flags, &any] {
                bool enabled = false;
                for (const volatile bool& flag : flags)
                    enabled = enabled || flag;
                any = enabled || any;
            },
            1);
        benchmark::DoNotOptimize(any);
    }
};

void BM_RefreshAgainstFlagLoop(benchmark::State& state)
{
    tavik_bench::BenchApplication::Run<RefreshApplication>(state);
}

} // namespace

// Argument: the effect's place in Effects(), or -1 for all of them.
BENCHMARK(BM_AfterEffectFrameAgainstBareFrame)
    ->Name("Ratio/AfterEffectFrameAgainstBareFrame")
    ->DenseRange(-1, 7)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAgainstFlagLoop)->Name("Ratio/AfterEffectRefreshAgainstTenFlags")->Iterations(20);
