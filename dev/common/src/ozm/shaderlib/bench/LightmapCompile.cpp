// What the modulate-and-add lightmap effect costs to compile over 1,000
// render tasks, in its one-pass and its composed strategy, against the
// two-stage multi-texture effect; and what replaying a task composed from
// three modulate lightmaps (quads into the scratch target, then the base)
// costs against replaying the one-pass form.

#include <RatioBenchmark.h>

#include <ozm_shaderlib/EffectMultiTexture.h>
#include <ozm_shaderlib/Effect_ColorBlendLightmapModulateAdd.h>

#include <orvo_shader_test/ShaderTestBed.h>

#include <orvo/CompileInfo.h>
#include <orvo/CompilerFrontEndVersion1.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Lightmap = ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd;
using Effect2 = ozm_shaderlib::EffectMultiTexture_2Texture;
using Tasks = std::vector<oxa::RefPtr<orvo::RenderTask>>;

Tasks MakeTasks(orvo_shader_test::ShaderTestBed& bed, orvo::Effect* effect, int count)
{
    Tasks tasks;
    tasks.reserve(count);
    for (int i = 0; i < count; ++i)
        tasks.push_back(bed.MakeTask(effect));
    return tasks;
}

void CompileAll(const Tasks& tasks)
{
    orvo::CompilerFrontEndVersion1* compiler = orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    for (const oxa::RefPtr<orvo::RenderTask>& task : tasks) {
        orvo::CompileInfo info(task.Get());
        compiler->Compile(info);
    }
}

// Three modulate lightmaps: the one-pass device, or two stages without
// multiply-add, where every lightmap is a quad of its own.
void SetDevice(orvo_shader_test::ShaderTestBed& bed, bool onePass)
{
    bed.SetMaxStages(onePass ? 4 : 2);
    bed.SetTextureOp(orvo::TEXTUREOP_MULTIPLYADD, onePass);
    bed.SetPerStageConstant(onePass);
}

oxa::RefPtr<Lightmap> MakeLightmap()
{
    oxa::RefPtr<Lightmap> effect(static_cast<Lightmap*>(Lightmap::Create()));
    effect->m_modulateLightmapCount.Set(3);
    return effect;
}

void CompileAgainstMultiTexture(benchmark::State& state, bool onePass, double target)
{
    constexpr int kTasks = 1000;
    orvo_shader_test::ShaderTestBed bed;
    SetDevice(bed, onePass);
    oxa::RefPtr<Lightmap> lightmap = MakeLightmap();
    oxa::RefPtr<Effect2> multi(static_cast<Effect2*>(Effect2::Create()));
    const Tasks ours = MakeTasks(bed, lightmap.Get(), kTasks);
    const Tasks peer = MakeTasks(bed, multi.Get(), kTasks);
    oxa::bench::CompareWithPeer(
        state, target, [&] { CompileAll(ours); }, [&] { CompileAll(peer); }, kTasks);
}

void CompileOnePass(benchmark::State& state)
{
    // Four stages against two in one pass.
    CompileAgainstMultiTexture(state, true, 0.5);
}

void CompileComposed(benchmark::State& state)
{
    // Three quads and the base pass against one pass.
    CompileAgainstMultiTexture(state, false, 0.2);
}

void ReplayComposedAgainstOnePass(benchmark::State& state)
{
    constexpr int kTasks = 1000;
    orvo_shader_test::ShaderTestBed bed;
    oxa::RefPtr<Lightmap> composed = MakeLightmap();
    oxa::RefPtr<Lightmap> onePass = MakeLightmap();
    SetDevice(bed, false);
    const Tasks ours = MakeTasks(bed, composed.Get(), kTasks);
    CompileAll(ours);
    SetDevice(bed, true);
    const Tasks peer = MakeTasks(bed, onePass.Get(), kTasks);
    CompileAll(peer);
    orvo_api::Device* device = bed.GetDevice().GetImpDevice();
    auto replay = [device](const Tasks& tasks) {
        for (const oxa::RefPtr<orvo::RenderTask>& task : tasks)
            task->GetCommandList()->Execute(device);
        orvo_shader_test::ShaderTestBed::Log().TakeCalls(); // the recording device's log
    };
    // Four passes, three of them quads with the depth test pushed and
    // popped, against one.
    oxa::bench::CompareWithPeer(
        state, 0.2, [&] { replay(ours); }, [&] { replay(peer); }, kTasks);
}

BENCHMARK(CompileOnePass)->Name("Ratio/ShaderLib/CompileLightmapOnePassVsMultiTexture2/1000")->Iterations(15);
BENCHMARK(CompileComposed)->Name("Ratio/ShaderLib/CompileLightmapComposedVsMultiTexture2/1000")->Iterations(15);
BENCHMARK(ReplayComposedAgainstOnePass)
    ->Name("Ratio/ShaderLib/ReplayLightmapComposed3VsOnePass/1000")
    ->Iterations(15);

} // namespace
