// The effect nodes' per-frame work against plain loops of the same results:
// - a bubble frame over 1,000 particle slots (handle lookups, the renderer's
//   slot nodes and a walk of each bubble for its glow) against a loop over
//   1,000 bare node pairs making the same billboard and glow matrices: the
//   lookups and walks may cost up to three times the matrices themselves;
// - a running bolt's frame (its coordinate matrix read back, the texel read
//   through the texture's lock, the light set driven) against the same byte
//   read from plain memory and turned into the same intensity: with no
//   read-back from the platform per frame the bolt stays within a few
//   hundred plain reads.

#include "../tests/BubbleScene.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>

#include "world/ParticleEngine.h"

#include <ozm_ai_all/AiBubbles.h>
#include <ozm_ai_all/Init.h>
#include <ozm_ai_all/w3_lightning.h>

#include <ozm_ai_worldkit/Draw.h>

#include <ozm_aisdk/Billboarding.h>
#include <ozm_aisdk/PixelEffect.h>

#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/TextureResource.h>

#include <nevra/Node.h>

#include <selk_renderersorvo/RendererOrvoGeometry.h>

#include <orvo/Texture.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using oxa::Matrix44;
using oxa::Vector3;

constexpr uint32_t kSlots = 1000;
const Vector3 kSun(0.0f, 30.0f, 40.0f);

Matrix44 Placed(uint32_t i)
{
    Matrix44 m = Matrix44::Identity;
    m(0, 3) = static_cast<float>(i % 37) - 18.0f;
    m(1, 3) = static_cast<float>(i % 11) * 0.5f;
    m(2, 3) = 10.0f + static_cast<float>(i % 23);
    return m;
}

// Bubbles over 1,000 slots, each a square with its glow one level down.
class BubbleWorld : public ai_bench::Bench {
public:
    BubbleWorld()
    {
        ai_logic_test::StartParticleEngine();
        SetUp();
        ai::InitAi_all();
        const ai_all_test::BubbleScene scene = ai_all_test::MakeBubbleScene(*this, kSlots);
        renderer = scene.renderer;
        const ai_bench::KeyTable keys = scene.Keys("glow", kSun);
        Describe(ai_bench::ContextTable("w3_z05_n020")
                     .Add("bubbles", "ai", {{"class", "AiBubbles"}, {"init", ai_bench::InitFile(keys).Text()}}));
        Enter("w3_z05_n020");
        bubbles = &Logic<ai::AiBubbles>("w3_z05_n020.bubbles");
        for (uint32_t i = 0; i < kSlots; ++i)
            renderer->GetParticleGeometry(i)->SetLocalMatrix(Placed(i));
    }
    ~BubbleWorld() override
    {
        TearDown();
        ai_logic_test::StopParticleEngine();
    }

    ai::AiBubbles* bubbles = nullptr;
    selk_renderer::RendererOrvoGeometry* renderer = nullptr;

private:
    void TestBody() override {}
};

void Ratio_BubbleFrame(benchmark::State& state)
{
    BubbleWorld world;
    // The plain side: the same matrices on bare nodes, no lookups, no walks.
    std::vector<Matrix44> places;
    std::vector<oxa::RefPtr<nevra::Node>> bubbles;
    std::vector<oxa::RefPtr<nevra::Node>> glows;
    for (uint32_t i = 0; i < kSlots; ++i) {
        places.push_back(Placed(i));
        bubbles.emplace_back(nevra::Node::Create());
        glows.emplace_back(nevra::Node::Create());
    }
    uint32_t frame = 0;
    oxa::bench::CompareWithPeer(
        state, 0.33, [&] { world.bubbles->OnDoFrame(16, ++frame); },
        [&] {
            for (uint32_t i = 0; i < kSlots; ++i) {
                Matrix44 billboard = Matrix44::Identity;
                ai::BillboardingSpherical(bubbles[i].Get(), &places[i], billboard);
                const Vector3 at(places[i](0, 3), places[i](1, 3), places[i](2, 3));
                ai::AiBubbles::OrientGlow(*glows[i], kSun, at, billboard);
            }
            benchmark::DoNotOptimize(glows.data());
        });
}

BENCHMARK(Ratio_BubbleFrame)->Name("Ratio/BubbleFrameOver1000SlotsAgainstPlainMatrixLoop");

// One bolt of one light set, running on a grey sheet with its scroll still.
class BoltWorld : public ai_bench::Bench {
public:
    BoltWorld()
    {
        SetUp();
        ai::InitAi_all();
        Describe(ai_bench::ContextTable("global").Add("bolt", "shaded", {{"layers", "1"}}));
        Place(*Manager()->GetGlobalContext(), "sky", new tavik::LightsetResource());
        sheet = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 64, 32, 1, 1, orvo::ACCESS_DEFAULT, nullptr);
        Place(*Manager()->GetGlobalContext(), "sheet", tavik::TextureResource::CreateResource("sheet", sheet.Get()));
        ai::ResPtr effect("global.bolt.bolt_layer0");
        ai::ResPtr texture("global.sheet");
        ai::PfxSetTexture(effect, 1, texture);
        const std::string init = "light_sets.size(u32, 1)\nlight_sets.item[0].m_lightSet(string, global.sky)\n"
                                 "lightnings.size(u32, 1)\nlightnings.item[0].m_lightSetIndex(u32, 0)\n"
                                 "lightnings.item[0].m_ripple(string, w3_z03_n010.ripple)\n"
                                 "lightnings.item[0].m_animationShaderName(string, bolt_layer0)\n"
                                 "lightnings.item[0].m_animationTextureStage(u32, 1)\n"
                                 "lightnings.item[0].scroll_elements.size(u32, 0)\n"
                                 "m_intervalMin(f32, 0.01)\nm_intervalMax(f32, 0.01)\n";
        Describe(ai_bench::ContextTable("w3_z03_n010")
                     .Add("ripple", "ai",
                          {{"class", "AiRipple"}, {"init", "m_numModifier(u32, 0)\nm_geometryToRipple(string, global.bolt)\n"}})
                     .Add("lightning", "ai", {{"class", "w3_lightning"}, {"init", init}}));
        Enter("w3_z03_n010");
        lightning = &Logic<ai::w3_lightning>("w3_z03_n010.lightning");
        Run(4);
        Matrix44 position = Matrix44::Identity;
        position(0, 3) = 0.4f;
        ai::PfxSetTexCoordMatrix(effect, 1, position);
    }
    ~BoltWorld() override { TearDown(); }

    ai::w3_lightning* lightning = nullptr;
    oxa::RefPtr<orvo::Texture> sheet;

private:
    void TestBody() override {}
};

void Ratio_BoltTexelRead(benchmark::State& state)
{
    BoltWorld world;
    auto& bolt = const_cast<ai::w3_lightning::Lightning&>(world.lightning->GetLightnings()[0]);
    if (!bolt.IsRunning()) {
        state.SkipWithError("the bolt did not strike");
        return;
    }
    std::vector<uint8_t> plain(64u * 32u * 4u, 128);
    volatile float intensity = 0.0f;
    volatile uint32_t column = 25;
    uint32_t frame = 0;
    oxa::bench::CompareWithPeer(
        state, 0.005, [&] { bolt.OnDoFrame(16, ++frame); },
        [&] { intensity = plain[static_cast<size_t>(column) * 4u] * 0.003921569f; });
}

BENCHMARK(Ratio_BoltTexelRead)->Name("Ratio/BoltTexelReadThroughTheLockAgainstPlainMemory");

} // namespace
