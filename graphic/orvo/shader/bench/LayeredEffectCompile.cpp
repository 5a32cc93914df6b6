// What the multi-lightmap blends, the skies and the bump effects cost the
// rendering core: compiling render tasks with each against compiling them
// with the plain no-texture effect, and replaying a compiled three-lightmap
// task (three full-target quads and the surface) against a one-lightmap one.

#include "EffectBench.h"

#include <RatioBenchmark.h>

#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/Effect_Base_DiffBump_SpecBump.h>
#include <orvo_shaderlib/Effect_BumpLumWithBase.h>
#include <orvo_shaderlib/Effect_BumpWithBase.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap1.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap2.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap3.h>
#include <orvo_shaderlib/Effect_Dot3BumpWithBase.h>
#include <orvo_shaderlib/Effect_Sky2Layers.h>
#include <orvo_shaderlib/Effect_Sky3Layers.h>
#include <orvo_shaderlib/Effect_SkyShadows.h>
#include <orvo_shaderlib/Module.h>

#include <orvo_shader_test/ShaderTestBed.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using orvo_shader_test::ShaderTestBed;
using orvo_shader_test::TestPrimitive;
using orvo_shader_bench::CompileTasks;

constexpr int kLayeredTasks = 1000;

// The library started on a recording device, for the benchmark's length,
// with the bump capabilities on so that the bump effects compile their
// bumped programmes.
class LayeredLibrary : public orvo_shader_bench::Library {
public:
    LayeredLibrary()
    {
        orvo::Configuration& config = ShaderTestBed::Config();
        config.caps.bump_env = config.caps.bump_env_luminance = config.caps.bump_dot3 = true;
    }
    ~LayeredLibrary()
    {
        orvo::Configuration& config = ShaderTestBed::Config();
        config.caps.bump_env = config.caps.bump_env_luminance = config.caps.bump_dot3 = false;
    }

    // A primitive carrying coordinate set 0 (the full-target quads') and the
    // sets the effects name by default.
    oxa::RefPtr<TestPrimitive> Primitive()
    {
        oxa::RefPtr<TestPrimitive> primitive(TestPrimitive::Make());
        primitive->m_texCoordIds = {0, 1, 2, 3, 4};
        return primitive;
    }
};

template <class E>
oxa::RefPtr<orvo::Effect> Make()
{
    return oxa::RefPtr<orvo::Effect>(static_cast<E*>(E::Create()));
}

// `target`: the share of the plain effect's speed each effect must keep, by
// the passes and stages it records.
template <class E>
void RatioCompileTasks(benchmark::State& state, double target)
{
    LayeredLibrary library;
    oxa::RefPtr<TestPrimitive> primitive = library.Primitive();
    oxa::RefPtr<orvo::Effect> ours = Make<E>();
    oxa::RefPtr<orvo::Effect> plain = Make<orvo_shader::Effect_0Tex>();
    oxa::bench::CompareWithPeer(
        state, target, [&] { CompileTasks(primitive.Get(), ours.Get(), kLayeredTasks); },
        [&] { CompileTasks(primitive.Get(), plain.Get(), kLayeredTasks); }, kLayeredTasks);
}
template <class E>
void RegisterCompile(const char* name, double target)
{
    benchmark::RegisterBenchmark(name, [target](benchmark::State& state) { RatioCompileTasks<E>(state, target); });
}

const bool kCompileBenchmarks = [] {
    RegisterCompile<orvo_shader::Effect_ColorBlendLightmap2>("Ratio/CompileTasksAgainst0Tex/Effect_ColorBlendLightmap2", 0.1);
    RegisterCompile<orvo_shader::Effect_ColorBlendLightmap3>("Ratio/CompileTasksAgainst0Tex/Effect_ColorBlendLightmap3", 0.1);
    RegisterCompile<orvo_shader::Effect_Sky2Layers>("Ratio/CompileTasksAgainst0Tex/Effect_Sky2Layers", 0.25);
    RegisterCompile<orvo_shader::Effect_Sky3Layers>("Ratio/CompileTasksAgainst0Tex/Effect_Sky3Layers", 0.25);
    RegisterCompile<orvo_shader::Effect_SkyShadows>("Ratio/CompileTasksAgainst0Tex/Effect_SkyShadows", 0.25);
    RegisterCompile<orvo_shader::Effect_BumpWithBase>("Ratio/CompileTasksAgainst0Tex/Effect_BumpWithBase", 0.25);
    RegisterCompile<orvo_shader::Effect_BumpLumWithBase>("Ratio/CompileTasksAgainst0Tex/Effect_BumpLumWithBase", 0.25);
    RegisterCompile<orvo_shader::Effect_Base_DiffBump_SpecBump>("Ratio/CompileTasksAgainst0Tex/Effect_Base_DiffBump_SpecBump", 0.15);
    RegisterCompile<orvo_shader::Effect_Dot3BumpWithBase>("Ratio/CompileTasksAgainst0Tex/Effect_Dot3BumpWithBase", 0.25);
    return true;
}();

// Ours: a compiled three-lightmap task replayed (three quads into the
// pooled target, then the surface). Peer: a compiled one-lightmap task
// replayed (the surface alone).
void RatioReplayThreeLightmaps(benchmark::State& state)
{
    LayeredLibrary library;
    oxa::RefPtr<TestPrimitive> primitive = library.Primitive();
    oxa::RefPtr<orvo::Effect> three = Make<orvo_shader::Effect_ColorBlendLightmap3>();
    oxa::RefPtr<orvo::Effect> one = Make<orvo_shader::Effect_ColorBlendLightmap1>();
    oxa::RefPtr<orvo::RenderTask> ours(orvo::RenderTask::Create(primitive.Get(), three.Get(), nullptr));
    oxa::RefPtr<orvo::RenderTask> peer(orvo::RenderTask::Create(primitive.Get(), one.Get(), nullptr));
    ours->Compile();
    peer->Compile();
    // The recording device logs every call it replays: keep the log short.
    orvo_recording::Recorder& log = ShaderTestBed::Log();
    oxa::bench::CompareWithPeer(
        state, 0.2,
        [&] {
            ours->Render();
            log.Reset();
        },
        [&] {
            peer->Render();
            log.Reset();
        });
}
BENCHMARK(RatioReplayThreeLightmaps)->Name("Ratio/ReplayThreeLightmapsAgainstOne");

} // namespace
