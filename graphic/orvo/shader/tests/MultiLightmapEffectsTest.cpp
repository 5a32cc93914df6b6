// The two- and three-lightmap colour blends compiled over the recording
// back end: the light maps accumulated into a pooled scratch target, then
// the surface drawn times one minus it.

#include "CompiledEffectFixture.h"

#include <orvo/Device.h>
#include <orvo/FrameBuffer.h>
#include <orvo/Light.h>

#include <test_support/DebuggerCapture.h>

namespace orvo_shader_test {
namespace {

// Compiles the lightmap effects into recorded passes and checks those passes command by command. A
// compiled effect yields one full-target quad per light map and then the surface, so a quad's pass
// index is also its light map's index and the surface comes last. The tests cover that layout,
// which parameter changes reach the recorded commands without a new compile, the return of the
// scratch target to its pool, the two fallbacks, and the semi-transparency answer. The group below
// is the stage setting expected of a quad: the light map multiplied by a constant colour.
const Group kWeightedMap = {orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE,
                            orvo::TEXTUREARGUMENT_TEXTURE};
// Listed in the order AddressOf returns them, with the U mode first.
const std::vector<orvo::_TEXTUREADDRESSMODE> kClamped = {orvo::TEXTUREADDRESSMODE_CLAMP, orvo::TEXTUREADDRESSMODE_CLAMP,
                                                   orvo::TEXTUREADDRESSMODE_CLAMP};

class MultiLightmapEffectsTest : public CompiledEffectFixture {
protected:
    // The primitive carries the full-target quad's coordinate set 0 as well
    // as the surface's own.
    const std::vector<uint32_t> kSets = {0, 1, 2};

    // Gives the vertex command's constant colour as one whole number, so it compares directly with
    // the value set on a blend factor parameter.
    static uint32_t Packed(const orvo_api::CommandVertexShader* vertex)
    {
        return vertex->GetConstantColor().GetValue();
    }
};

// Every parameter that should reach a command gets a distinct value here, so a swapped map, factor
// or coordinate set shows up as a mismatch.
TEST_F(MultiLightmapEffectsTest, EachLightMapIsAddedIntoTheScratchTargetThenTheSurfaceSamplesIt)
{
    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap3> effect = Make<orvo_shader::Effect_ColorBlendLightmap3>();
    orvo::Texture* base = KeptTexture(16, 16);
    // The sizes differ so that neither the first nor the last map alone explains the scratch
    // target's size: the largest width is 64 and the largest height is 128, from two different
    // maps.
    orvo::Texture* maps[] = {KeptTexture(64, 32), KeptTexture(32, 128), KeptTexture(8, 8)};
    effect->m_baseTexture.Set(base);
    effect->m_lightmapTexture1.Set(maps[0]);
    effect->m_lightmapTexture2.Set(maps[1]);
    effect->m_lightmapTexture3.Set(maps[2]);
    effect->m_lightmapBlendFactor1.Set(0xFF0000FFu);
    effect->m_lightmapBlendFactor2.Set(0x00FF00FFu);
    effect->m_lightmapBlendFactor3.Set(0x0000FFFFu);
    // Set 2 is in kSets and differs from the set 0 that the quads use, so the two kinds of pass
    // can be told apart by their coordinate index.
    effect->m_texCoordId.Set(2);
    effect->m_addressU.Set(orvo::TEXTUREADDRESSMODE_MIRROR);
    effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ONE);
    orvo::RenderTask* task = MakeTask(effect.Get(), kSets);

    const std::vector<RecordedPass> passes =
        Compile(task, {ShaderTestBed::MakeLight(orvo::LightStdDirect::kClassID)});
    // Three light maps and one surface make four passes; the assertion also guards the fixed
    // indexes used below.
    ASSERT_EQ(passes.size(), 4u);
    // The target is taken from the first quad and then required of the other two, since the sum
    // only builds up if all three draw into the same texture.
    orvo::Texture* scratch = passes[0].render->GetRenderTarget();
    ASSERT_NE(scratch, nullptr);
    const uint32_t factors[] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu};
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RecordedPass& quad = passes[i];
        EXPECT_TRUE(quad.render->IsQuad());
        EXPECT_EQ(quad.render->GetRenderTarget(), scratch);
        // The first map replaces the scratch target's content, the others add.
        EXPECT_EQ(BlendOf(quad.render),
                  (Blend{orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, i == 0 ? orvo::OUTPUTBLENDARG_ZERO : orvo::OUTPUTBLENDARG_ONE}));
        ASSERT_EQ(quad.stages.size(), 1u);
        EXPECT_EQ(ColorOf(quad.stages[0]), kWeightedMap);
        EXPECT_EQ(AlphaOf(quad.stages[0]), kWeightedMap);
        EXPECT_EQ(AddressOf(quad.stages[0]), kClamped);
        EXPECT_EQ(quad.stages[0]->GetTexture(), maps[i]);
        EXPECT_EQ(quad.stages[0]->GetTexCoordIndex(), 0u);
        // The blend factor travels as the vertex command's constant colour, which the quad's stage
        // multiplies with the map.
        EXPECT_EQ(Packed(quad.vertex), factors[i]);
        // The quad is drawn unlit, whatever the task's lights.
        EXPECT_TRUE(quad.lights.empty());
    }
    // Grown to the largest light map (square, as pooled targets of less than
    // the window are).
    uint16_t width = 0, height = 0, depth = 0;
    // With maps of 64x32, 32x128 and 8x8 the largest side is 128, and squaring gives 128x128
    // although no map is wider than 64.
    scratch->GetTextureDimensions(width, height, depth, 0);
    EXPECT_EQ(width, 128u);
    EXPECT_EQ(height, 128u);

    const RecordedPass& surface = passes[3];
    EXPECT_FALSE(surface.render->IsQuad());
    // A null target here means the surface is not drawn into the scratch texture, which it samples
    // in its second stage.
    EXPECT_EQ(surface.render->GetRenderTarget(), nullptr);
    // Only the destination factor was set by the test; the source factor and the operation are the
    // effect's defaults.
    EXPECT_EQ(BlendOf(surface.render), (Blend{orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ONE}));
    // The one light handed to Compile reaches the surface pass only.
    EXPECT_EQ(surface.lights.size(), 1u);
    ASSERT_EQ(surface.stages.size(), 2u);
    const orvo_api::CommandStage* lit = surface.stages[0];
    EXPECT_EQ(lit->GetTexture(), base);
    EXPECT_EQ(lit->GetTexCoordIndex(), 2u);
    // Only U was changed, so the mirror mode must appear in the first place and leave the other
    // two as they were.
    EXPECT_EQ(AddressOf(lit), (std::vector<orvo::_TEXTUREADDRESSMODE>{orvo::TEXTUREADDRESSMODE_MIRROR, orvo::TEXTUREADDRESSMODE_WRAP,
                                                                orvo::TEXTUREADDRESSMODE_CLAMP}));
    EXPECT_EQ(ColorOf(lit),
              (Group{orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE}));
    EXPECT_EQ(AlphaOf(lit), ColorOf(lit));
    const orvo_api::CommandStage* darkened = surface.stages[1];
    EXPECT_EQ(darkened->GetTexture(), scratch);
    EXPECT_EQ(darkened->GetTexCoordIndex(), 2u);
    // The composite is clamped whatever the base texture's modes.
    EXPECT_EQ(AddressOf(darkened), kClamped);
    // The first stage's result is multiplied by the scratch texture, whose argument 2 carries the
    // complement checked below: a scratch value of 0.25 leaves 0.75 of the lit colour, and an
    // empty scratch leaves it unchanged.
    EXPECT_EQ(ColorOf(darkened),
              (Group{orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE}));
    // Alpha passes through from the first stage, so the light maps darken the colour without
    // altering the source alpha that the output blend uses.
    EXPECT_EQ(AlphaOf(darkened),
              (Group{orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE}));
    EXPECT_EQ(darkened->GetColorArgModifiers(2), orvo_api::CommandStage::MODIFIER_COMPLEMENT);
    EXPECT_EQ(darkened->GetColorArgModifiers(1), 0);
    EXPECT_EQ(darkened->GetColorArgModifiers(0), 0);
}

TEST_F(MultiLightmapEffectsTest, EveryAccumulationPassRunsWithoutTheDepthTest)
{
    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap2> effect = Make<orvo_shader::Effect_ColorBlendLightmap2>();
    orvo::RenderTask* task = MakeTask(effect.Get(), kSets);
    const PassReader reader = Bed().Compile(*task);
    // Each light map gives the run PVSRP, its vertex, stage and render commands enclosed by a
    // state push and pop. The surface follows as VSSR, with two stages and no push, so the state
    // change does not extend to it.
    EXPECT_EQ(reader.Kinds(), "PVSRPPVSRPVSSR");
    EXPECT_EQ(reader.StateChanges(Bed().GetDevice()),
              (Calls{"StatePush 0 0", "StatePop 0", "StatePush 0 0", "StatePop 0"}));
}

// The recorded commands are kept from a single compile and read again after each setter, which
// shows that the change reached the existing commands. Layout changes instead have to flag the
// task for compiling.
TEST_F(MultiLightmapEffectsTest, BlendFactorsAndTexturesFollowInPlaceWhileLayoutsCompileAgain)
{
    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap2> effect = Make<orvo_shader::Effect_ColorBlendLightmap2>();
    orvo::RenderTask* task = MakeTask(effect.Get(), kSets);
    const std::vector<RecordedPass> passes = Compile(task);
    ASSERT_EQ(passes.size(), 3u);

    effect->m_lightmapBlendFactor2.Set(0x80808080u);
    EXPECT_FALSE(NeedsCompile(task));
    // Factor 2 belongs to the second quad, hence pass 1.
    EXPECT_EQ(passes[1].vertex->GetConstantColor().GetValue(), 0x80808080u);
    orvo::Texture* map = KeptTexture();
    effect->m_lightmapTexture1.Set(map);
    EXPECT_FALSE(NeedsCompile(task));
    EXPECT_EQ(passes[0].stages[0]->GetTexture(), map);
    orvo::Texture* base = KeptTexture();
    effect->m_baseTexture.Set(base);
    EXPECT_FALSE(NeedsCompile(task));
    EXPECT_EQ(passes[2].stages[0]->GetTexture(), base);
    float alpha = 0.5f;
    effect->m_material.m_alpha.Set(alpha);
    EXPECT_FALSE(NeedsCompile(task));

    effect->m_addressU.Set(orvo::TEXTUREADDRESSMODE_CLAMP);
    EXPECT_TRUE(NeedsCompile(task));
    // Compiling again clears the pending request, so the next check answers for its own setter
    // alone. The passes recorded earlier are not read after this point.
    Compile(task);
    effect->m_texCoordId.Set(2);
    EXPECT_TRUE(NeedsCompile(task));
    Compile(task);
    effect->m_blendOp.Set(orvo::OUTPUTBLENDOP_MAX);
    EXPECT_TRUE(NeedsCompile(task));
}

TEST_F(MultiLightmapEffectsTest, TheScratchTargetGoesBackToThePoolOnceCompiled)
{
    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap2> first = Make<orvo_shader::Effect_ColorBlendLightmap2>();
    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap3> second = Make<orvo_shader::Effect_ColorBlendLightmap3>();
    const std::vector<RecordedPass> a = Compile(MakeTask(first.Get(), kSets));
    const std::vector<RecordedPass> b = Compile(MakeTask(second.Get(), kSets));
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 4u);
    // Both tasks redraw the same pooled target before they sample it.
    EXPECT_EQ(a[0].render->GetRenderTarget(), b[0].render->GetRenderTarget());
    // Walks every buffer of every category, so a target still held by either compile is found
    // wherever the pool placed it.
    orvo::FrameBufferVector* pool = Bed().GetDevice().GetFrameBufferVector();
    for (uint8_t category = 0; category < pool->GetFrameBufferCategoryNb(); ++category)
        for (uint8_t index = 0; index < pool->GetFrameBufferNb(category); ++index)
            EXPECT_FALSE(pool->IsFrameBufferUsed(category, index));
}

TEST_F(MultiLightmapEffectsTest, AMissingCoordinateSetDrawsTheDefaultEffect)
{
    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap2> effect = Make<orvo_shader::Effect_ColorBlendLightmap2>();
    // Set 7 is not among the sets 0, 1 and 2 that the primitive carries.
    effect->m_texCoordId.Set(7);
    orvo::RenderTask* task = MakeTask(effect.Get(), kSets);
    // The capture has to exist before Compile, which is where the message is raised.
    oxa::test::DebuggerCapture capture;
    const std::vector<RecordedPass> passes = Compile(task);
    EXPECT_TRUE(capture.Contains("CompilerFrontEndVersion1::SetTexCoordId -> WRONG"));
    // The default effect: one pass of one stage, drawn on the task itself.
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_FALSE(passes[0].render->IsQuad());
    EXPECT_EQ(passes[0].stages.size(), 1u);
    // The fallback applies to the compiled commands only; the task still refers to the effect it
    // was given.
    EXPECT_EQ(task->GetEffect(), effect.Get());
}

TEST_F(MultiLightmapEffectsTest, OneStageLeavesTheSurfaceLitWithoutTheLightMaps)
{
    // The limit must be in place before compiling, because it decides how many stages the surface
    // pass receives.
    Bed().SetMaxStages(1);
    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap2> effect = Make<orvo_shader::Effect_ColorBlendLightmap2>();
    const std::vector<RecordedPass> passes = Compile(MakeTask(effect.Get(), kSets));
    // Both light map quads are still drawn; only the surface loses the stage that would sample
    // their sum.
    ASSERT_EQ(passes.size(), 3u);
    ASSERT_EQ(passes[2].stages.size(), 1u);
    // The remaining stage is the lit one, which takes the diffuse colour as its first argument.
    EXPECT_EQ(ColorOf(passes[2].stages[0]).m_arg1, orvo::TEXTUREARGUMENT_DIFFUSE);
}

// Holds the light map blended throughout and varies the base texture, then the destination factor.
TEST_F(MultiLightmapEffectsTest, OnlyTheBaseTextureDecidesTheBlendTest)
{
    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap3> effect = Make<orvo_shader::Effect_ColorBlendLightmap3>();
    TestPrimitive* primitive = nullptr;
    orvo::RenderTask* task = MakeTask(effect.Get(), kSets, &primitive);
    effect->m_baseTexture.Set(KeptTexture(16, 16, orvo::Texture::TRANSPARENCY_NONE));
    effect->m_lightmapTexture1.Set(KeptTexture(16, 16, orvo::Texture::TRANSPARENCY_BLENDED));
    EXPECT_FALSE(effect->IsSemiTransparent(task));
    effect->m_baseTexture.Set(KeptTexture(16, 16, orvo::Texture::TRANSPARENCY_BLENDED));
    EXPECT_TRUE(effect->IsSemiTransparent(task));
    // With a zero destination factor nothing already in the target shows through, so even a
    // blended base texture does not count as semi-transparent.
    effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
    EXPECT_FALSE(effect->IsSemiTransparent(task));
}

} // namespace
} // namespace orvo_shader_test
