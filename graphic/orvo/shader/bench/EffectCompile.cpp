// What the built-in effects cost the rendering core: compiling render tasks
// with each effect against compiling them with the core's default effect,
// and following a changed colour or alpha through the recorded commands
// against compiling the tasks again.

#include "EffectBench.h"

#include <RatioBenchmark.h>

#include <orvo_shaderlib/EffectFrontToBackTransparence.h>
#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <orvo_shaderlib/Effect_ColorBlend2Textures.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap1.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using orvo_shader_bench::CompileTasks;
using orvo_shader_bench::Library;
using orvo_shader_test::ShaderTestBed;

// Tasks compiled by each side of one comparison. Both sides compile the same number, so their
// times compare directly.
constexpr int kCompiledTasks = 1000;
// The names registered below spell this number out as 10000Tasks, so a change here has to be
// carried into them.
constexpr int kBoundTasks = 10000;

template <class E>
void RatioCompileTasks(benchmark::State& state)
{
    // Declared first so that it is destroyed last: the effect is released before the library shuts
    // down.
    Library library;
    oxa::RefPtr<orvo::ResourceParameterized> effect(E::Create());
    // The cast is unchecked, so E must derive from orvo::Effect.
    auto* ours = static_cast<orvo::Effect*>(effect.Get());
    // Ours must keep a quarter of the default effect's speed, the same share for every effect
    // registered below. Each call also makes one uncompiled task to get its primitive, so 1000
    // compiles come with 1001 tasks made, all dropped on return.
    oxa::bench::CompareWithPeer(
        state, 0.25, [&] { CompileTasks(library.Bed(), ours, kCompiledTasks); },
        [&] { CompileTasks(library.Bed(), nullptr, kCompiledTasks); }, kCompiledTasks);
}
BENCHMARK_TEMPLATE(RatioCompileTasks, orvo_shader::Effect_0Tex)->Name("Ratio/CompileTasks/Effect_0Tex");
BENCHMARK_TEMPLATE(RatioCompileTasks, orvo_shader::Effect_1Tex_Modulate)
    ->Name("Ratio/CompileTasks/Effect_1Tex_Modulate");
BENCHMARK_TEMPLATE(RatioCompileTasks, orvo_shader::EffectFrontToBackTransparence)
    ->Name("Ratio/CompileTasks/EffectFrontToBackTransparence");
BENCHMARK_TEMPLATE(RatioCompileTasks, orvo_shader::Effect_ColorBlend2Textures)
    ->Name("Ratio/CompileTasks/Effect_ColorBlend2Textures");
BENCHMARK_TEMPLATE(RatioCompileTasks, orvo_shader::Effect_ColorBlendLightmap1)
    ->Name("Ratio/CompileTasks/Effect_ColorBlendLightmap1");

// `count` compiled tasks sharing one effect.
std::vector<oxa::RefPtr<orvo::RenderTask>> CompiledTasks(ShaderTestBed& bed, orvo::Effect* effect, int count)
{
    std::vector<oxa::RefPtr<orvo::RenderTask>> tasks;
    tasks.reserve(count);
    for (int i = 0; i < count; ++i) {
        tasks.push_back(bed.MakeTask(effect));
        tasks.back()->Compile();
    }
    // The caller's references keep the compiled tasks alive, where CompileTasks drops its own on
    // return.
    return tasks;
}

// Ours: a bound value changes and every task's recorded command follows.
// Peer: a value compiled in changes and every task compiles again.
template <class E, class Bound, class CompiledIn>
void CompareBoundWithRecompile(benchmark::State& state, Bound bound, CompiledIn compiledIn)
{
    Library library;
    oxa::RefPtr<orvo::ResourceParameterized> made(E::Create());
    E& effect = *static_cast<E*>(made.Get());
    // Filled before the comparison starts, so the first compile of the tasks is not part of what
    // either side measures.
    const std::vector<oxa::RefPtr<orvo::RenderTask>> tasks = CompiledTasks(library.Bed(), &effect, kBoundTasks);
    // Both sides toggle this one flag, so successive calls of the same side alternate between its
    // two values, starting with the one for true.
    bool flip = false;
    // Following the bound value must be ten times as fast as compiling again. Our side only sets
    // the value and never touches the tasks.
    oxa::bench::CompareWithPeer(
        state, 10.0,
        [&] {
            flip = !flip;
            bound(effect, flip);
        },
        [&] {
            flip = !flip;
            compiledIn(effect, flip);
            for (const oxa::RefPtr<orvo::RenderTask>& task : tasks)
                task->Compile();
        },
        kBoundTasks);
}

void RatioBlendFactorOfCompiledTasks(benchmark::State& state)
{
    using Effect = orvo_shader::Effect_ColorBlend2Textures;
    // The factor alternates between 0x808080FF and 0xFFFFFFFF: the colour bytes change while the
    // alpha in the low byte stays FF.
    CompareBoundWithRecompile<Effect>(
        state, [](Effect& e, bool flip) { e.m_blendFactor.Set(flip ? 0x808080FFu : 0xFFFFFFFFu); },
        [](Effect& e, bool flip) { e.m_blendSrc.Set(flip ? orvo::OUTPUTBLENDARG_ONE : orvo::OUTPUTBLENDARG_SRCALPHA); });
}
BENCHMARK(RatioBlendFactorOfCompiledTasks)->Name("Ratio/BoundBlendFactor/10000Tasks");

void RatioAlphaOfCompiledTasks(benchmark::State& state)
{
    using Effect = orvo_shader::Effect_1Tex_Modulate;
    // The bound value here is the material's alpha, while the peer changes the same source blend
    // argument as above.
    CompareBoundWithRecompile<Effect>(
        state, [](Effect& e, bool flip) { e.m_material.m_alpha.Set(flip ? 0.5f : 1.0f); },
        [](Effect& e, bool flip) { e.m_blendSrc.Set(flip ? orvo::OUTPUTBLENDARG_ONE : orvo::OUTPUTBLENDARG_SRCALPHA); });
}
BENCHMARK(RatioAlphaOfCompiledTasks)->Name("Ratio/BoundAlpha/10000Tasks");

} // namespace
