// What the four-stage multi-texture effect costs to compile against the
// core's default effect (one stage, one pass), over 1,000 render tasks; and
// what moving a texture-coordinate matrix bound into 10,000 compiled tasks
// costs against compiling those tasks again, which is what a critical
// parameter would have cost.

#include <RatioBenchmark.h>

#include <ozm_shaderlib/EffectMultiTexture.h>

#include <orvo_shader_test/ShaderTestBed.h>

#include <orvo/CompileInfo.h>
#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/DefaultResources.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Effect4 = ozm_shaderlib::EffectMultiTexture_4Texture;

std::vector<oxa::RefPtr<orvo::RenderTask>> MakeMultiTextureTasks(orvo_shader_test::ShaderTestBed& bed, orvo::Effect* effect,
                                                     int count)
{
    std::vector<oxa::RefPtr<orvo::RenderTask>> tasks;
    tasks.reserve(count);
    for (int i = 0; i < count; ++i)
        tasks.push_back(bed.MakeTask(effect));
    return tasks;
}

// Compiles every task as drawing does when its effect changed.
void CompileMultiTextureTasks(const std::vector<oxa::RefPtr<orvo::RenderTask>>& tasks)
{
    orvo::CompilerFrontEndVersion1* compiler = orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    for (const oxa::RefPtr<orvo::RenderTask>& task : tasks) {
        orvo::CompileInfo info(task.Get());
        compiler->Compile(info);
    }
}

void CompileAgainstDefault(benchmark::State& state)
{
    constexpr int kTasks = 1000;
    orvo_shader_test::ShaderTestBed bed;
    oxa::RefPtr<Effect4> multi(static_cast<Effect4*>(Effect4::Create()));
    orvo::Effect* defaultEffect = orvo::DefaultResources::GetInstance()->GetDefaultEffectDefault();
    const auto ours = MakeMultiTextureTasks(bed, multi.Get(), kTasks);
    const auto peer = MakeMultiTextureTasks(bed, defaultEffect, kTasks);
    // Four stages against one: the target is a quarter of the default's
    // speed, the stages being most of the work.
    oxa::bench::CompareWithPeer(
        state, 0.25, [&] { CompileMultiTextureTasks(ours); }, [&] { CompileMultiTextureTasks(peer); }, kTasks);
}

void MoveBoundMatrixAgainstRecompiling(benchmark::State& state)
{
    constexpr int kTasks = 10000;
    orvo_shader_test::ShaderTestBed bed;
    oxa::RefPtr<Effect4> effect(static_cast<Effect4*>(Effect4::Create()));
    const auto tasks = MakeMultiTextureTasks(bed, effect.Get(), kTasks);
    CompileMultiTextureTasks(tasks);
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    float offset = 0.0f;
    oxa::bench::CompareWithPeer(
        state, 20.0,
        [&] {
            offset += 0.001f;
            matrix.m[3] = offset;
            effect->m_texCoordMatrix[2].Set(matrix);
        },
        [&] { CompileMultiTextureTasks(tasks); }, kTasks);
}

BENCHMARK(CompileAgainstDefault)->Name("Ratio/ShaderLib/CompileMultiTexture4VsDefault/1000")->Iterations(15);
BENCHMARK(MoveBoundMatrixAgainstRecompiling)
    ->Name("Ratio/ShaderLib/MoveBoundTexCoordMatrixVsRecompile/10000")
    ->Iterations(9);

} // namespace
