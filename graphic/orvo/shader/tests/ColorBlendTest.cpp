// The two-texture and lightmap colour blends compiled over the recording
// back end in every layout their capabilities select: passes, stages,
// arguments and modifiers, address modes, bindings, lights and blends.

#include "BuiltInEffectFixture.h"
#include "RecordedPassChecks.h"

#include <orvo_shaderlib/Effect_ColorBlend2Textures.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap1.h>

#include <orvo/Light.h>

#include <functional>

namespace orvo_shader_test {
namespace {

using orvo_api::CommandStage;

// One standard direct light. Tests that pass it to Compile expect exactly one pass with
// `lights.size() == 1`. Tests that leave it out do not look at lights at all.
orvo::Effect::LightVector OneLight()
{
    return {ShaderTestBed::MakeLight(orvo::LightStdDirect::kClassID)};
}

// A stage's colour or alpha programme: the operation and its arguments 1,
// 2 and 3 (the implementation's argument 0).
struct Programme {
    orvo::_TEXTUREOP op;
    orvo::_TEXTUREARGUMENT arg1;
    orvo::_TEXTUREARGUMENT arg2;
    orvo::_TEXTUREARGUMENT arg3;
};

// Compares the operation and the three arguments but not the argument modifiers. A stage that
// complements or replicates an argument still passes here, so its modifiers need a check of their
// own, as in ExpectDarkeningStages.
void ExpectColour(const CommandStage* stage, const Programme& p)
{
    EXPECT_EQ(stage->GetColorOp(), p.op);
    EXPECT_EQ(stage->GetColorArg(1), p.arg1);
    EXPECT_EQ(stage->GetColorArg(2), p.arg2);
    EXPECT_EQ(stage->GetColorArg(0), p.arg3);
}

// The checks are EXPECT rather than ASSERT, so one run reports every field that differs. The stage
// pointer must be valid on entry; callers establish that by asserting the stage count first.
void ExpectAlpha(const CommandStage* stage, const Programme& p)
{
    EXPECT_EQ(stage->GetAlphaOp(), p.op);
    EXPECT_EQ(stage->GetAlphaArg(1), p.arg1);
    EXPECT_EQ(stage->GetAlphaArg(2), p.arg2);
    EXPECT_EQ(stage->GetAlphaArg(0), p.arg3);
}

// W is not a parameter because every stage checked here, whatever its U and V modes, is expected
// to record CLAMP for it.
void ExpectAddressing(const CommandStage* stage, orvo::_TEXTUREADDRESSMODE u, orvo::_TEXTUREADDRESSMODE v)
{
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_U), u);
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_V), v);
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_W), orvo::TEXTUREADDRESSMODE_CLAMP);
}

// SELECTARG2 passes argument 2 through, so the result is the texture alone. Arguments 1 and 3 do
// not affect that result, but they are compared too, which pins the complete recorded state.
constexpr Programme kTexture0 = {orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE,
                                 orvo::TEXTUREARGUMENT_TEXTURE};
// Argument 3 is the weight: the result is constant * current + (1 - constant) * texture. Current
// holds texture 0 from the stage before, so a constant of 0.25 gives a quarter of texture 0 and
// three quarters of texture 1.
constexpr Programme kLerp = {orvo::TEXTUREOP_LERP, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE,
                             orvo::TEXTUREARGUMENT_CONSTANT};
// Multiplies the mixed colour by the lit diffuse. No argument names the texture, which is why the
// stage carrying this must not read one.
constexpr Programme kLighting = {orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_CURRENT,
                                 orvo::TEXTUREARGUMENT_DIFFUSE};
// SELECTARG1 leaves only the diffuse, so a pass with this single stage outputs the lighting by
// itself. The texture in argument 2 is recorded but not selected.
constexpr Programme kDiffuseOnly = {orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE,
                                    orvo::TEXTUREARGUMENT_DIFFUSE};

class ColorBlend2TexturesTest : public BuiltInEffectFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes before anything is created. TearDown goes the other way: it drops
        // the task, then the effect, then the textures, and only then runs the base tear-down, so
        // no reference outlives the bed.
        BuiltInEffectFixture::SetUp();
        m_effect = Make<orvo_shader::Effect_ColorBlend2Textures>();
        m_texture0 = MakeTexture(orvo::Texture::TRANSPARENCY_NONE);
        m_texture1 = MakeTexture(orvo::Texture::TRANSPARENCY_NONE);
        m_effect->m_texture0.Set(m_texture0.Get());
        m_effect->m_texture1.Set(m_texture1.Get());
        // Ids 2 and 4 should come out as coordinate indices 1 and 3 in the recorded stages. Two
        // different ids make it visible if the textures exchange their coordinates.
        m_effect->m_texCoordId0.Set(2);
        m_effect->m_texCoordId1.Set(4);
        // One mode is changed per texture, on different axes, and the other two are left alone and
        // expected as WRAP. Mixing up U with V, or texture 0 with texture 1, therefore fails the
        // addressing checks.
        m_effect->m_addressU0.Set(orvo::TEXTUREADDRESSMODE_MIRROR);
        m_effect->m_addressV1.Set(orvo::TEXTUREADDRESSMODE_BORDER);
        // One byte differs from the other three, so a factor recorded with its channels reordered
        // would not compare equal.
        m_effect->m_blendFactor.Set(0x40808080u);
        m_task = Bed().MakeTask(m_effect.Get());
    }
    void TearDown() override
    {
        m_task.Reset();
        m_effect.Reset();
        m_texture0.Reset();
        m_texture1.Reset();
        BuiltInEffectFixture::TearDown();
    }

    // The two textures' stages of the mix, as both interpolating layouts
    // record them.
    void ExpectMixStages(const RecordedPass& pass) const
    {
        // A failed ASSERT in a helper leaves only the helper, not the test. Callers therefore
        // assert the exact stage count themselves. The bound here is "at least two" because the
        // one-pass layout adds a lighting stage after the mix.
        ASSERT_GE(pass.stages.size(), 2u);
        const CommandStage* first = pass.stages[0];
        ExpectColour(first, kTexture0);
        ExpectAlpha(first, kTexture0);
        EXPECT_EQ(first->GetTexture(), m_texture0.Get());
        EXPECT_EQ(first->GetTexCoordIndex(), 1u);
        ExpectAddressing(first, orvo::TEXTUREADDRESSMODE_MIRROR, orvo::TEXTUREADDRESSMODE_WRAP);
        const CommandStage* second = pass.stages[1];
        ExpectColour(second, kLerp);
        ExpectAlpha(second, kLerp);
        EXPECT_EQ(second->GetTexture(), m_texture1.Get());
        EXPECT_EQ(second->GetTexCoordIndex(), 3u);
        ExpectAddressing(second, orvo::TEXTUREADDRESSMODE_WRAP, orvo::TEXTUREADDRESSMODE_BORDER);
        // The factor is read from the pass's vertex command, not from a stage, although it is the
        // second stage that uses it as CONSTANT.
        EXPECT_EQ(pass.vertex->GetConstantColor().GetValue(), 0x40808080u);
    }

    oxa::RefPtr<orvo_shader::Effect_ColorBlend2Textures> m_effect;
    oxa::RefPtr<orvo::Texture> m_texture0;
    oxa::RefPtr<orvo::Texture> m_texture1;
    oxa::RefPtr<orvo::RenderTask> m_task;
};

TEST_F(ColorBlend2TexturesTest, WithInterpolationAndThreeStagesOneLitPassMixesTheTextures)
{
    const std::vector<RecordedPass> passes = Bed().Compile(*m_task, OneLight()).Passes();
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 3u);
    ExpectMixStages(passes[0]);
    // The lighting comes last because it multiplies CURRENT, which at this point is the finished
    // mix.
    ExpectColour(passes[0].stages[2], kLighting);
    ExpectAlpha(passes[0].stages[2], kLighting);
    EXPECT_FALSE(passes[0].stages[2]->IsReadingTexture());
    EXPECT_EQ(passes[0].lights.size(), 1u);
    // The test sets no blend parameter, so these are the effect's defaults.
    ExpectBlend(passes[0], orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA);
    EXPECT_EQ(passes[0].vertex->GetStageCount(), 3u);
}

TEST_F(ColorBlend2TexturesTest, WithTwoStagesTheUnlitMixIsMultipliedByTheLightingInASecondPass)
{
    Bed().SetMaxStages(2);
    // Moves the destination off its default of INVSRCALPHA. The first pass must then follow the
    // parameter, while the lighting pass below keeps its own fixed blend.
    m_effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
    const std::vector<RecordedPass> passes = Bed().Compile(*m_task, OneLight()).Passes();
    ASSERT_EQ(passes.size(), 2u);
    ASSERT_EQ(passes[0].stages.size(), 2u);
    ExpectMixStages(passes[0]);
    // The mix pass must be unlit: the second pass multiplies the lighting in, and lights here as
    // well would apply it twice.
    EXPECT_TRUE(passes[0].lights.empty());
    ExpectBlend(passes[0], orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);
    ASSERT_EQ(passes[1].stages.size(), 1u);
    ExpectColour(passes[1].stages[0], kDiffuseOnly);
    EXPECT_EQ(passes[1].lights.size(), 1u);
    // Source * 0 + destination * source colour scales what the first pass drew by the lighting. A
    // frame buffer value of 0.5 under a lighting of 0.4 becomes 0.2.
    ExpectBlend(passes[1], orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_SRCCOLOR);
}

TEST_F(ColorBlend2TexturesTest, WithoutInterpolationThreePassesMixInTheFrameBufferAsOnePassWould)
{
    // Withdraws only the interpolation operation; the stage limit stays as it was. The three
    // passes are thus due to the missing operation and not to a lack of stages.
    Bed().SetTextureOp(orvo::TEXTUREOP_LERP, false);
    const std::vector<RecordedPass> passes = Bed().Compile(*m_task, OneLight()).Passes();
    ASSERT_EQ(passes.size(), 3u);
    // Makes the `stages[0]` accesses below valid for all three passes.
    for (const RecordedPass& pass : passes)
        ASSERT_EQ(pass.stages.size(), 1u);

    // Texture 1 laid down as it is.
    const CommandStage* first = passes[0].stages[0];
    EXPECT_EQ(first->GetTexture(), m_texture1.Get());
    EXPECT_EQ(first->GetTexCoordIndex(), 3u);
    ExpectAddressing(first, orvo::TEXTUREADDRESSMODE_WRAP, orvo::TEXTUREADDRESSMODE_BORDER);
    ExpectColour(first, {orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE,
                         orvo::TEXTUREARGUMENT_DIFFUSE});
    EXPECT_EQ(first->GetAlphaOp(), orvo::TEXTUREOP_SELECTARG2);
    EXPECT_TRUE(passes[0].lights.empty());
    // ONE and ZERO replace the frame buffer, so nothing drawn earlier shows through the mix.
    ExpectBlend(passes[0], orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);

    // Texture 0 over it, weighted by the factor's alpha times its own.
    const CommandStage* second = passes[1].stages[0];
    EXPECT_EQ(second->GetTexture(), m_texture0.Get());
    EXPECT_EQ(second->GetTexCoordIndex(), 1u);
    ExpectAddressing(second, orvo::TEXTUREADDRESSMODE_MIRROR, orvo::TEXTUREADDRESSMODE_WRAP);
    EXPECT_EQ(second->GetColorOp(), orvo::TEXTUREOP_SELECTARG2);
    ExpectAlpha(second, {orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE,
                         orvo::TEXTUREARGUMENT_DIFFUSE});
    EXPECT_EQ(passes[1].vertex->GetConstantColor().GetValue(), 0x40808080u);
    EXPECT_TRUE(passes[1].lights.empty());
    // The source alpha does the weighting that the interpolation stage does elsewhere. With a
    // factor alpha of 0.25 and a texel alpha of 0.5 the weight is 0.125, giving 0.125 of texture 0
    // plus 0.875 of texture 1.
    ExpectBlend(passes[1], orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA);

    // The lighting multiplied in.
    ExpectColour(passes[2].stages[0], kDiffuseOnly);
    EXPECT_EQ(passes[2].lights.size(), 1u);
    ExpectBlend(passes[2], orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_SRCCOLOR);

    // The output blend parameters play no part here.
    m_effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    EXPECT_FALSE(MustRecompile(*m_task));
    m_effect->m_addressU1.Set(orvo::TEXTUREADDRESSMODE_CLAMP);
    EXPECT_TRUE(MustRecompile(*m_task));
}

TEST_F(ColorBlend2TexturesTest, TheFactorAndTexturesAreBoundAndTheRestIsCompiledIn)
{
    // Eight stages select the single lit pass and two select the split layout. Both put the mix in
    // pass 0, so the same checks serve for each.
    for (uint32_t stages : {8u, 2u}) {
        SCOPED_TRACE(stages);
        Bed().SetMaxStages(stages);
        m_task = Bed().MakeTask(m_effect.Get());
        // Keeps the first compile's commands, so that values set afterwards can be read back from
        // them. `pass` is used only up to the next Compile of the task.
        const RecordedPass pass = Bed().Compile(*m_task).Passes().at(0);
        m_effect->m_blendFactor.Set(0x11223344u);
        const oxa::RefPtr<orvo::Texture> other = MakeTexture(orvo::Texture::TRANSPARENCY_NONE);
        m_effect->m_texture1.Set(other.Get());
        EXPECT_FALSE(MustRecompile(*m_task));
        // The command recorded before the change shows the new factor with no compile in between,
        // which is what being bound means here. The texture check below works the same way.
        EXPECT_EQ(pass.vertex->GetConstantColor().GetValue(), 0x11223344u);
        EXPECT_EQ(pass.stages.at(1)->GetTexture(), other.Get());
        m_effect->m_addressV1.Set(orvo::TEXTUREADDRESSMODE_WRAP);
        EXPECT_TRUE(MustRecompile(*m_task));
        // Compiling again clears the pending request, so the next MustRecompile answers for the
        // next change alone.
        Bed().Compile(*m_task);
        m_effect->m_blendOp.Set(orvo::OUTPUTBLENDOP_MAX);
        EXPECT_TRUE(MustRecompile(*m_task));
        Bed().Compile(*m_task);
        m_effect->m_texCoordId0.Set(1);
        EXPECT_TRUE(MustRecompile(*m_task));
    }
}

TEST_F(ColorBlend2TexturesTest, AMissingCoordinateSetOrTechniqueDrawsTheDefaultEffect)
{
    TestPrimitive* primitive = nullptr;
    m_task = Bed().MakeTask(m_effect.Get(), &primitive);
    // The effect asks for sets 2 and 4. Set 2 is present and set 4 is not, so one missing set is
    // enough to give up the effect.
    primitive->m_texCoordIds = {1, 2, 3};
    // Must exist before Compile, since the message looked for below is emitted during that call.
    const oxa::test::DebuggerCapture quiet;
    const PassReader reader = Bed().Compile(*m_task);
    const std::vector<RecordedPass> passes = reader.Passes();
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 1u);
    // The default effect is recognised by its shape: one pass, one stage, and a constant as the
    // first colour argument, where this effect's own first stage has DIFFUSE or CONSTANT over a
    // texture.
    EXPECT_EQ(passes[0].stages[0]->GetColorArg(1), orvo::TEXTUREARGUMENT_CONSTANT);
    EXPECT_TRUE(quiet.Contains("SetTexCoordId -> WRONG"));

    // Calls DefineEffect directly with technique 1. It must answer USE_DEFAULT and leave the
    // command count as it was, so a refused technique records nothing.
    const std::size_t recorded = reader.CommandCount();
    EXPECT_EQ(m_effect->DefineEffect(m_task.Get(), 1), orvo::Effect::RESULT_USE_DEFAULT);
    EXPECT_EQ(reader.CommandCount(), recorded);
}

class ColorBlendLightmap1Test : public BuiltInEffectFixture {
protected:
    void SetUp() override
    {
        BuiltInEffectFixture::SetUp();
        m_effect = Make<orvo_shader::Effect_ColorBlendLightmap1>();
        m_base = MakeTexture(orvo::Texture::TRANSPARENCY_NONE);
        m_lightmap = MakeTexture(orvo::Texture::TRANSPARENCY_NONE);
        m_effect->m_baseTexture.Set(m_base.Get());
        m_effect->m_lightmapTexture1.Set(m_lightmap.Get());
        m_effect->m_lightmapBlendFactor1.Set(0xC0C0C0FFu);
        // A single id serves both textures, so the lightmap stage and the base stage are both
        // expected at index 2.
        m_effect->m_texCoordId.Set(3);
        // Applies to the base texture only. The lightmap stage is still expected to clamp on U and
        // V.
        m_effect->m_addressU.Set(orvo::TEXTUREADDRESSMODE_MIRROR);
        m_task = Bed().MakeTask(m_effect.Get());
    }
    void TearDown() override
    {
        m_task.Reset();
        m_effect.Reset();
        m_base.Reset();
        m_lightmap.Reset();
        BuiltInEffectFixture::TearDown();
    }

    // The lightmap times the factor is made first, and its complement then scales the base
    // texture. A lightmap of 0.5 and a factor of 0.75 give 0.375, the complement is 0.625, and a
    // base of 0.8 ends at 0.5: a brighter lightmap darkens more.
    void ExpectDarkeningStages(const RecordedPass& pass) const
    {
        ASSERT_GE(pass.stages.size(), 2u);
        const CommandStage* lightmap = pass.stages[0];
        ExpectColour(lightmap, {orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE,
                                orvo::TEXTUREARGUMENT_CONSTANT});
        EXPECT_EQ(lightmap->GetTexture(), m_lightmap.Get());
        EXPECT_EQ(lightmap->GetTexCoordIndex(), 2u);
        ExpectAddressing(lightmap, orvo::TEXTUREADDRESSMODE_CLAMP, orvo::TEXTUREADDRESSMODE_CLAMP);
        EXPECT_EQ(pass.vertex->GetConstantColor().GetValue(), 0xC0C0C0FFu);

        const CommandStage* base = pass.stages[1];
        // Only argument 1 is complemented. ExpectColour does not look at modifiers, so without
        // these three lines a plain product of lightmap and base would pass.
        EXPECT_EQ(base->GetColorArgModifiers(1), CommandStage::MODIFIER_COMPLEMENT);
        EXPECT_EQ(base->GetColorArgModifiers(2), 0u);
        EXPECT_EQ(base->GetColorArgModifiers(0), 0u);
        ExpectColour(base, {orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE,
                             orvo::TEXTUREARGUMENT_TEXTURE});
        // The alpha is the base texture's own; the lightmap has no influence on it.
        ExpectAlpha(base, {orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE,
                           orvo::TEXTUREARGUMENT_TEXTURE});
        EXPECT_EQ(base->GetTexture(), m_base.Get());
        EXPECT_EQ(base->GetTexCoordIndex(), 2u);
        ExpectAddressing(base, orvo::TEXTUREADDRESSMODE_MIRROR, orvo::TEXTUREADDRESSMODE_WRAP);
    }

    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap1> m_effect;
    oxa::RefPtr<orvo::Texture> m_base;
    oxa::RefPtr<orvo::Texture> m_lightmap;
    oxa::RefPtr<orvo::RenderTask> m_task;
};

TEST_F(ColorBlendLightmap1Test, WithThreeStagesOneLitPassDarkensTheBaseTexture)
{
    // Interpolation plays no part in this effect.
    Bed().SetTextureOp(orvo::TEXTUREOP_LERP, false);
    const std::vector<RecordedPass> passes = Bed().Compile(*m_task, OneLight()).Passes();
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 3u);
    ExpectDarkeningStages(passes[0]);
    ExpectColour(passes[0].stages[2], kLighting);
    ExpectAlpha(passes[0].stages[2], kLighting);
    EXPECT_EQ(passes[0].lights.size(), 1u);
    ExpectBlend(passes[0], orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA);
}

TEST_F(ColorBlendLightmap1Test, WithTwoStagesTheLightingIsMultipliedInASecondPass)
{
    Bed().SetMaxStages(2);
    const std::vector<RecordedPass> passes = Bed().Compile(*m_task, OneLight()).Passes();
    ASSERT_EQ(passes.size(), 2u);
    ASSERT_EQ(passes[0].stages.size(), 2u);
    ExpectDarkeningStages(passes[0]);
    // The lights belong to the second pass alone, as its blend multiplies them over the darkened
    // base.
    EXPECT_TRUE(passes[0].lights.empty());
    ExpectBlend(passes[0], orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA);
    ExpectColour(passes[1].stages.at(0), kDiffuseOnly);
    EXPECT_EQ(passes[1].lights.size(), 1u);
    ExpectBlend(passes[1], orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_SRCCOLOR);
}

TEST_F(ColorBlendLightmap1Test, WithOneStageOnlyTheWeightedLightMapIsRecorded)
{
    // With room for one stage, pass 0 holds the lightmap stage and no base stage. No lights are
    // passed, yet two passes are expected, so the pass count follows the stage limit and not the
    // lights.
    Bed().SetMaxStages(1);
    const std::vector<RecordedPass> passes = Bed().Compile(*m_task).Passes();
    ASSERT_EQ(passes.size(), 2u);
    ASSERT_EQ(passes[0].stages.size(), 1u);
    EXPECT_EQ(passes[0].stages[0]->GetTexture(), m_lightmap.Get());
}

TEST_F(ColorBlendLightmap1Test, TheFactorIsBoundAndTheAddressModesAndCoordinatesAreCompiledIn)
{
    const RecordedPass pass = Bed().Compile(*m_task).Passes().at(0);
    m_effect->m_lightmapBlendFactor1.Set(0x102030FFu);
    // The material's alpha, like the blend factor, may change without a recompile.
    m_effect->m_material.m_alpha.Set(0.5f);
    EXPECT_FALSE(MustRecompile(*m_task));
    EXPECT_EQ(pass.vertex->GetConstantColor().GetValue(), 0x102030FFu);
    // The lambdas have distinct types, so each is wrapped in std::function to form one list.
    // Compiling at the top of every round makes a true answer belong to that round's change only.
    for (const std::function<void()>& change :
         {std::function<void()>([&] { m_effect->m_addressU.Set(orvo::TEXTUREADDRESSMODE_WRAP); }),
          std::function<void()>([&] { m_effect->m_texCoordId.Set(1); }),
          std::function<void()>([&] { m_effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE); })}) {
        Bed().Compile(*m_task);
        change();
        EXPECT_TRUE(MustRecompile(*m_task));
    }
}

TEST_F(ColorBlendLightmap1Test, AMissingCoordinateSetDrawsTheDefaultEffect)
{
    TestPrimitive* primitive = nullptr;
    m_task = Bed().MakeTask(m_effect.Get(), &primitive);
    // The effect wants set 3 and the primitive carries only set 1.
    primitive->m_texCoordIds = {1};
    const oxa::test::DebuggerCapture quiet;
    const std::vector<RecordedPass> passes = Bed().Compile(*m_task).Passes();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].stages.at(0)->GetColorArg(1), orvo::TEXTUREARGUMENT_CONSTANT);
}

} // namespace
} // namespace orvo_shader_test
