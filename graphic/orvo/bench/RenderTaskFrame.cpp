// A frame of a render task that nothing changed: its lights activated again in
// the same order, its compile and its replay of four commands that do next to
// nothing. What is measured is the task's own bookkeeping per frame (the light
// check, the compiled signal, the replay loop), which must stay far below
// what drawing costs: at most 100 ns a frame.

#include <RatioBenchmark.h>

#include <orvo/CommandList.h>
#include <orvo/CompileInfo.h>
#include <orvo/CompilerFrontEnd.h>
#include <orvo/Device.h>
#include <orvo/Effect.h>
#include <orvo/Light.h>
#include <orvo/Module.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kCommands = 4;
constexpr int kLights = 4;

volatile uint32_t g_sink = 0;

class CountingImp : public orvo::CommandImp {
public:
    void Execute(orvo_api::Device*) override { g_sink = g_sink + 1; }
};

class StillPrimitive : public orvo::Primitive {
public:
    oxa::BoundingVolume* GetBoundingVolume() override { return nullptr; }
    TransparentType IsTransparent() override { return TRANSPARENT_NONE; }
    PrimitiveType GetPrimitiveType() const override { return PRIMITIVE_EDITABLE; }
    void Compile(orvo::CompileInfo&) override {}
    void SetBuffersAllocationType(orvo::ArrayBase::BufferAllocationType) override {}
    bool GetIndexForTexCoordById(uint32_t, uint32_t&) override { return false; }
};

// Records kCommands commands for the task.
class RecordingFrontEnd final : public orvo::CompilerFrontEnd {
public:
    void Compile(orvo::CompileInfo& info) override
    {
        oxa::RefPtr<orvo::CommandList> list = orvo::CommandList::Create();
        for (int command = 0; command < kCommands; ++command)
            list->AddCommand(new orvo::CommandPushPopHolder(new CountingImp));
        info.m_renderTask->SetCommandList(list.Get());
    }
};

class StillEffect : public orvo::Effect {
public:
    StillEffect() { ms_list.IsInitialized() = true; }
    orvo::ParameterList* GetParameterList() const override { return &ms_list; }
    uint32_t GetClassID() const override { return 0x7E5700B1u; }
    uint32_t GetVersionNumber() const override { return 1; }
    bool IsParameterInInstance(const orvo::Parameter*) const override { return false; }
    Result DefineEffect(orvo::RenderTask*, uint32_t) override { return RESULT_OK; }
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }
    orvo::CompilerFrontEnd* CreateCompilerFrontEnd() override { return &m_frontEnd; }
    void DestroyCompilerFrontEnd(orvo::CompilerFrontEnd*) override {}

protected:
    void DefineParameters() override {}

private:
    static inline orvo::ParameterList ms_list;
    RecordingFrontEnd m_frontEnd;
};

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

BENCHMARK_MAIN();
