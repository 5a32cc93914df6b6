// A frame of a render task that nothing changed: its lights activated again in
// the same order, its compile and its replay of four commands that do next to
// nothing. What is measured is the task's own bookkeeping per frame (the light
// check, the compiled signal, the replay loop), which must stay far below
// what drawing costs: at most 100 ns a frame.

#include "StillTask.h"

#include <RatioBenchmark.h>

#include <orvo/Device.h>
#include <orvo/Light.h>
#include <orvo/Module.h>
#include <orvo/RenderTask.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kTaskFrameCommands = 4;
constexpr int kLights = 4;

using orvo_bench::StillPrimitive;
// Each task records kTaskFrameCommands commands.
using StillEffect = orvo_bench::StillEffect<kTaskFrameCommands, 0x7E5700B1u>;

void RatioCleanTaskFrame(benchmark::State& state)
{
    orvo::Init();
    {
        oxa::RefPtr<orvo::Device> device = orvo::Device::Create(nullptr, 800, 600, 1024, 768, false);
        std::vector<oxa::RefPtr<orvo::Light>> lights;
        for (int light = 0; light < kLights; ++light)
            lights.emplace_back(static_cast<orvo::Light*>(
                orvo::ResourceParameterizedFactory::Create(orvo::LightStdOmni::kClassID)));
        oxa::RefPtr<orvo::RenderTask> task =
            orvo::RenderTask::Create(new StillPrimitive, new StillEffect, nullptr);
        for (const oxa::RefPtr<orvo::Light>& light : lights)
            task->ActivateLight(light.Get());
        task->Compile();
        orvo::CommandList* list = task->GetCommandList();

        oxa::bench::CompareWithLimit(state, 100.0, [&] {
            for (const oxa::RefPtr<orvo::Light>& light : lights)
                task->ActivateLight(light.Get());
            task->Compile();
            task->Render();
        });
        if (task->GetCommandList() != list || task->GetLightNb() != kLights)
            state.SkipWithError("the task recompiled during the run");
    }
    orvo::Shutdown();
}
BENCHMARK(RatioCleanTaskFrame)->Name("Ratio/RenderTask/CleanFrame");

} // namespace
