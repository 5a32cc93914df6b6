// What the generic effects cost: the first Create of the largest fixed-pipe
// layout (which describes its 164 parameters) against a later one (which
// only binds them); compiling tasks with four passes of four stages against
// one pass of one stage; and the one-texture chain against the one-texture
// modulate effect, which draws a comparable picture.

#include "EffectBench.h"

#include <RatioBenchmark.h>

#include <orvo_shaderlib/EffectFixedPipe.h>
#include <orvo_shaderlib/EffectMultiTexture.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using orvo_shader_bench::Library;
using orvo_shader_test::ShaderTestBed;

constexpr int kCreatedEffects = 100;
constexpr int kFixedPipeTasks = 1000;

// Makes and compiles `count` tasks of `effect` over one primitive carrying
// the sets 0 to 3, which both families name by default.
void CompileTasks(ShaderTestBed& bed, orvo::ResourceParameterized* effect, int count)
{
    static const std::vector<uint32_t> kSets = {0, 1, 2, 3};
    orvo_shader_bench::CompileTasks(bed, static_cast<orvo::Effect*>(effect), count, &kSets);
}

void RatioFirstCreate(benchmark::State& state)
{
    using Largest = orvo_shader::EffectFixedPipe_4Pass_4Stage;
    Library library(true);
    std::vector<oxa::RefPtr<orvo::ResourceParameterized>> made;
    made.reserve(kCreatedEffects);
    oxa::bench::CompareWithPeer(
        state, 0.1,
        [&] {
            for (int i = 0; i < kCreatedEffects; ++i) {
                Largest::ms_parameterList.ClearParameterList();
                made.emplace_back(Largest::Create());
            }
            made.clear();
        },
        [&] {
            for (int i = 0; i < kCreatedEffects; ++i)
                made.emplace_back(Largest::Create());
            made.clear();
        },
        kCreatedEffects);
}
BENCHMARK(RatioFirstCreate)->Name("Ratio/FirstCreate/EffectFixedPipe_4Pass_4Stage");

void RatioCompileLargestFixedPipe(benchmark::State& state)
{
    Library library;
    oxa::RefPtr<orvo::ResourceParameterized> largest(orvo_shader::EffectFixedPipe_4Pass_4Stage::Create());
    oxa::RefPtr<orvo::ResourceParameterized> smallest(orvo_shader::EffectFixedPipe_1Pass_1Stage::Create());
    // Sixteen passes' worth of stages against one: about a sixteenth.
    oxa::bench::CompareWithPeer(
        state, 0.05, [&] { CompileTasks(library.Bed(), largest.Get(), kFixedPipeTasks); },
        [&] { CompileTasks(library.Bed(), smallest.Get(), kFixedPipeTasks); }, kFixedPipeTasks);
}
BENCHMARK(RatioCompileLargestFixedPipe)->Name("Ratio/CompileTasks/EffectFixedPipe_4Pass_4Stage");

void RatioCompileOneTextureChain(benchmark::State& state)
{
    Library library;
    oxa::RefPtr<orvo::ResourceParameterized> chain(orvo_shader::EffectMultiTexture_1Texture::Create());
    oxa::RefPtr<orvo::ResourceParameterized> modulate(orvo_shader::Effect_1Tex_Modulate::Create());
    oxa::bench::CompareWithPeer(
        state, 0.5, [&] { CompileTasks(library.Bed(), chain.Get(), kFixedPipeTasks); },
        [&] { CompileTasks(library.Bed(), modulate.Get(), kFixedPipeTasks); }, kFixedPipeTasks);
}
BENCHMARK(RatioCompileOneTextureChain)->Name("Ratio/CompileTasks/EffectMultiTexture_1Texture");

} // namespace
