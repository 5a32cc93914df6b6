// The four bump effects compiled over the recording back end, with the
// bump capabilities injected: every programme and every fallback.

#include "CompiledEffectFixture.h"

#include <orvo/Light.h>

#include <test_support/DebuggerCapture.h>

namespace orvo_shader_test {
namespace {

// The operation comes first, then its arguments: here the diffuse colour times the texture. The
// last argument is listed because the tests compare whole groups.
const Group kLitBase = {orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE};
// One mode per coordinate, U first. The base stage differs from this in U alone, where Dress sets
// MIRROR.
const std::vector<orvo::_TEXTUREADDRESSMODE> kWrapWrapClamp = {orvo::TEXTUREADDRESSMODE_WRAP, orvo::TEXTUREADDRESSMODE_WRAP,
                                                         orvo::TEXTUREADDRESSMODE_CLAMP};
// Source factor, operation, destination factor. Tests that leave the blend parameters alone expect
// this one, so it also pins the effects' defaults.
const Blend kAlphaBlend = {orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA};

// Starts each test with the three bump capabilities off and the matching texture operations on, so
// a test switches on just the capability it studies. Dress gives an effect its base and bump
// inputs and remembers the textures, and the Expect helpers compare recorded stages with those, so
// Dress has to run before them.
class BumpEffectsTest : public CompiledEffectFixture {
protected:
    void SetUp() override
    {
        CompiledEffectFixture::SetUp();
        // The OpenGL back end reports none of these; the tests choose.
        Config().caps.bump_env = false;
        Config().caps.bump_env_luminance = false;
        Config().caps.bump_dot3 = false;
        // The operations are supported throughout, which leaves the capability flags and the
        // number of stages to decide between a bump programme and its fallback.
        for (uint32_t op : {orvo::TEXTUREOP_BUMPENVMAP, orvo::TEXTUREOP_BUMPENVMAPLUMINANCE, orvo::TEXTUREOP_DOTPRODUCT3})
            Bed().SetTextureOp(op, true);
    }
    void TearDown() override
    {
        // The flags are cleared while the base fixture is still up, so a capability one test
        // switched on does not reach the next.
        Config().caps.bump_env = false;
        Config().caps.bump_env_luminance = false;
        Config().caps.bump_dot3 = false;
        CompiledEffectFixture::TearDown();
    }

    // The textures of the test, all opaque, set on the members of the same
    // names; the base is read through set 2, the bump through set 3.
    template <class E>
    void Dress(E& effect)
    {
        // Each call replaces both members. The helpers therefore know only the effect dressed
        // last, and checks on an earlier one must be done before the next call.
        m_base = KeptTexture();
        m_bump = KeptTexture();
        effect.m_baseTexture.Set(m_base);
        effect.m_bumpTexture.Set(m_bump);
        effect.m_baseTexCoordId.Set(2);
        effect.m_bumpTexCoordId.Set(3);
        effect.m_baseAddressU.Set(orvo::TEXTUREADDRESSMODE_MIRROR);
    }

    // The lit base stage of the bump programmes.
    void ExpectBaseStage(const orvo_api::CommandStage* stage, const Group& alpha = kLitBase) const
    {
        EXPECT_EQ(stage->GetTexture(), m_base);
        // A stage carries the position of a set in the primitive's list, not its id: in {1, 2, 3,
        // 4}, set 2 is at position 1 and the bump's set 3 at position 2.
        EXPECT_EQ(stage->GetTexCoordIndex(), 1u);
        EXPECT_EQ(AddressOf(stage), (std::vector<orvo::_TEXTUREADDRESSMODE>{
                                        orvo::TEXTUREADDRESSMODE_MIRROR, orvo::TEXTUREADDRESSMODE_WRAP, orvo::TEXTUREADDRESSMODE_CLAMP}));
        EXPECT_EQ(ColorOf(stage), kLitBase);
        EXPECT_EQ(AlphaOf(stage), alpha);
    }
    // A bump stage: offsets (with or without luminance) over `first`.
    void ExpectBumpStage(const orvo_api::CommandStage* stage, orvo::_TEXTUREOP op, orvo::_TEXTUREARGUMENT first) const
    {
        EXPECT_EQ(stage->GetTexture(), m_bump);
        EXPECT_EQ(stage->GetTexCoordIndex(), 2u);
        EXPECT_EQ(AddressOf(stage), kWrapWrapClamp);
        // `first` is CURRENT when a base stage comes before the bump and DIFFUSE when the bump
        // stage opens the pass, as there is no earlier result to carry on.
        EXPECT_EQ(ColorOf(stage), (Group{op, first, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE}));
        // Selecting the first argument hands the incoming alpha on unchanged, so the bump
        // texture's alpha never enters the result.
        EXPECT_EQ(AlphaOf(stage), (Group{orvo::TEXTUREOP_SELECTARG1, first, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE}));
    }
    // The environment stage, combined by `op`, its coordinates from `mode`.
    static void ExpectEnvironmentStage(const orvo_api::CommandStage* stage, const orvo::Texture* environment,
                                       orvo::_TEXTUREOP op, orvo::_TEXCOORDMODE mode)
    {
        EXPECT_EQ(stage->GetTexture(), environment);
        EXPECT_EQ(AddressOf(stage), kWrapWrapClamp);
        // Colour and alpha use the same operation. With SELECTARG1 the incoming result passes
        // through and the environment adds nothing, while ADD and MODULATE bring it in.
        EXPECT_EQ(ColorOf(stage), (Group{op, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE}));
        EXPECT_EQ(AlphaOf(stage), (Group{op, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE}));
        EXPECT_EQ(stage->GetTexCoordMode(), mode);
        EXPECT_EQ(stage->GetTexCoordType(), orvo::TEXCOORDTYPE_COUNT2);
    }
    // The single-texture fallback on the base texture, by `op`.
    void ExpectBaseAlone(const RecordedPass& pass, orvo::_TEXTUREOP op) const
    {
        // A failed ASSERT leaves only this helper, and the calling test runs on. It is needed here
        // because the next line reads the first stage.
        ASSERT_EQ(pass.stages.size(), 1u);
        const orvo_api::CommandStage* stage = pass.stages[0];
        EXPECT_EQ(stage->GetTexture(), m_base);
        EXPECT_EQ(stage->GetTexCoordIndex(), 1u);
        EXPECT_EQ(ColorOf(stage), (Group{op, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE}));
        EXPECT_EQ(AlphaOf(stage), (Group{op, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE}));
        // Only U is compared, since it is the one mode Dress changes; MIRROR shows that the
        // fallback still takes the base's own address mode.
        EXPECT_EQ(AddressOf(stage)[0], orvo::TEXTUREADDRESSMODE_MIRROR);
    }

    // Both are null until Dress runs, and neither holds a reference of its own.
    orvo::Texture* m_base = nullptr;
    orvo::Texture* m_bump = nullptr;
};

TEST_F(BumpEffectsTest, EnvironmentBumpOverTheBaseWhereTheDeviceBumps)
{
    // With this flag alone the effect compiles to three stages in one pass: the base, the bump
    // that shifts coordinates, and the environment read through them.
    Config().caps.bump_env = true;
    oxa::RefPtr<orvo_shader::Effect_BumpWithBase> effect = Make<orvo_shader::Effect_BumpWithBase>();
    Dress(*effect);
    orvo::Texture* environment = KeptTexture();
    effect->m_envTexture.Set(environment);
    effect->m_envColorOp.Set(orvo::TEXTUREOP_ADD);
    effect->m_envTexCoordMode.Set(orvo::TEXCOORDMODE_SPHEREMAP);
    effect->m_bumpMatrix.Set(0.5f, 0.0f, 0.0f, 0.5f);
    orvo::RenderTask* task = MakeTask(effect.Get());

    const std::vector<RecordedPass> passes =
        Compile(task, {ShaderTestBed::MakeLight(orvo::LightStdOmni::kClassID)});
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 3u);
    ExpectBaseStage(passes[0].stages[0]);
    ExpectBumpStage(passes[0].stages[1], orvo::TEXTUREOP_BUMPENVMAP, orvo::TEXTUREARGUMENT_CURRENT);
    EXPECT_EQ(passes[0].stages[1]->GetBumpEnvMat(), oxa::Matrix22(0.5f, 0.0f, 0.0f, 0.5f));
    ExpectEnvironmentStage(passes[0].stages[2], environment, orvo::TEXTUREOP_ADD, orvo::TEXCOORDMODE_SPHEREMAP);
    EXPECT_EQ(BlendOf(passes[0].render), kAlphaBlend);
    // The light given to Compile must turn up in the pass exactly once.
    EXPECT_EQ(passes[0].lights.size(), 1u);
    EXPECT_EQ(passes[0].vertex->GetTexCoordMatrix(0), oxa::Matrix44::Identity);

    // The bump matrix follows in place; the environment's operation and
    // coordinate mode are compiled in.
    effect->m_bumpMatrix.Set(1.0f, 0.25f, 0.0f, 1.0f);
    EXPECT_FALSE(NeedsCompile(task));
    // This stage was recorded before the matrix changed. Seeing the new values in it shows that it
    // reads the parameter and does not keep a copy from the compile.
    EXPECT_EQ(passes[0].stages[1]->GetBumpEnvMat(), oxa::Matrix22(1.0f, 0.25f, 0.0f, 1.0f));
    effect->m_envTexCoordMode.Set(orvo::TEXCOORDMODE_PASSTHRU);
    EXPECT_TRUE(NeedsCompile(task));
    // Compiling here clears the flag raised by the coordinate mode. Without it the next
    // expectation would hold whatever the operation did.
    Compile(task);
    effect->m_envColorOp.Set(orvo::TEXTUREOP_MODULATE);
    EXPECT_TRUE(NeedsCompile(task));
}

TEST_F(BumpEffectsTest, WithoutBumpMappingTheBaseIsDrawnByTheEnvironmentOperation)
{
    oxa::RefPtr<orvo_shader::Effect_BumpWithBase> plain = Make<orvo_shader::Effect_BumpWithBase>();
    Dress(*plain);
    // No capability is switched on in this test, so both effects take the path SetUp leaves open,
    // a single stage on the base texture.
    std::vector<RecordedPass> passes = Compile(MakeTask(plain.Get()));
    ASSERT_EQ(passes.size(), 1u);
    // The default SELECTARG1 shows the lit colour alone.
    ExpectBaseAlone(passes[0], orvo::TEXTUREOP_SELECTARG1);
    EXPECT_EQ(BlendOf(passes[0].render), kAlphaBlend);

    oxa::RefPtr<orvo_shader::Effect_BumpLumWithBase> luminance = Make<orvo_shader::Effect_BumpLumWithBase>();
    Dress(*luminance);
    // A value other than the default shows that the fallback takes its operation from the
    // parameter and does not always use SELECTARG1.
    luminance->m_envColorOp.Set(orvo::TEXTUREOP_MODULATE);
    passes = Compile(MakeTask(luminance.Get()));
    ASSERT_EQ(passes.size(), 1u);
    ExpectBaseAlone(passes[0], orvo::TEXTUREOP_MODULATE);
}

TEST_F(BumpEffectsTest, TheLuminanceBumpScalesTheEnvironmentWhereTheDeviceOffersIt)
{
    Config().caps.bump_env = true;
    Config().caps.bump_env_luminance = true;
    oxa::RefPtr<orvo_shader::Effect_BumpLumWithBase> effect = Make<orvo_shader::Effect_BumpLumWithBase>();
    Dress(*effect);
    orvo::Texture* environment = KeptTexture();
    effect->m_envTexture.Set(environment);
    // Scale and offset get different values, so a mix-up between the two would show in the checks
    // below.
    effect->m_bumpLuminanceScale.Set(2.0f);
    effect->m_bumpLuminanceOffset.Set(-0.5f);
    orvo::RenderTask* task = MakeTask(effect.Get());

    const std::vector<RecordedPass> passes = Compile(task);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 3u);
    ExpectBaseStage(passes[0].stages[0]);
    const orvo_api::CommandStage* bump = passes[0].stages[1];
    ExpectBumpStage(bump, orvo::TEXTUREOP_BUMPENVMAPLUMINANCE, orvo::TEXTUREARGUMENT_CURRENT);
    EXPECT_EQ(bump->GetBumpLuminanceScale(), 2.0f);
    EXPECT_EQ(bump->GetBumpLuminanceOffset(), -0.5f);
    // With PASSTHRU the environment reads the bump texture's coordinates.
    ExpectEnvironmentStage(passes[0].stages[2], environment, orvo::TEXTUREOP_SELECTARG1, orvo::TEXCOORDMODE_PASSTHRU);
    // Index 2 is the position of set 3, the one Dress gave the bump texture.
    EXPECT_EQ(passes[0].stages[2]->GetTexCoordIndex(), 2u);

    effect->m_bumpLuminanceOffset.Set(0.25f);
    EXPECT_FALSE(NeedsCompile(task));
    EXPECT_EQ(bump->GetBumpLuminanceOffset(), 0.25f);

    // Plain bump mapping only: the luminance goes unused.
    Config().caps.bump_env_luminance = false;
    oxa::RefPtr<orvo_shader::Effect_BumpLumWithBase> plain = Make<orvo_shader::Effect_BumpLumWithBase>();
    // This replaces m_bump, so the checks on the first effect's stages have to be finished by now.
    Dress(*plain);
    const std::vector<RecordedPass> plainPasses = Compile(MakeTask(plain.Get()));
    ASSERT_EQ(plainPasses[0].stages.size(), 3u);
    ExpectBumpStage(plainPasses[0].stages[1], orvo::TEXTUREOP_BUMPENVMAP, orvo::TEXTUREARGUMENT_CURRENT);
}

TEST_F(BumpEffectsTest, Dot3LightsTheBaseByTheNormalMapOrFallsBackToTheLitBase)
{
    // The order of stages is turned round here: the normal map comes first and yields the
    // lighting, then the base is multiplied by it.
    Config().caps.bump_dot3 = true;
    oxa::RefPtr<orvo_shader::Effect_Dot3BumpWithBase> effect = Make<orvo_shader::Effect_Dot3BumpWithBase>();
    Dress(*effect);
    effect->m_lightDirection.Set(0x80FF80FFu);
    orvo::RenderTask* task = MakeTask(effect.Get());

    std::vector<RecordedPass> passes = Compile(task);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 2u);
    const orvo_api::CommandStage* normals = passes[0].stages[0];
    EXPECT_EQ(normals->GetTexture(), m_bump);
    EXPECT_EQ(normals->GetTexCoordIndex(), 2u);
    EXPECT_EQ(AddressOf(normals), kWrapWrapClamp);
    // The light direction enters the dot product as the CONSTANT argument, which is why it is
    // looked for below in the constant colour of the pass.
    EXPECT_EQ(ColorOf(normals),
              (Group{orvo::TEXTUREOP_DOTPRODUCT3, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE}));
    EXPECT_EQ(AlphaOf(normals),
              (Group{orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE}));
    const orvo_api::CommandStage* base = passes[0].stages[1];
    EXPECT_EQ(base->GetTexture(), m_base);
    EXPECT_EQ(base->GetTexCoordIndex(), 1u);
    EXPECT_EQ(AddressOf(base)[0], orvo::TEXTUREADDRESSMODE_MIRROR);
    EXPECT_EQ(ColorOf(base),
              (Group{orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE}));
    // Selecting the second argument takes alpha from the base texture. The normal map's alpha,
    // passed on by the first stage, ends here, so transparency follows the base alone.
    EXPECT_EQ(AlphaOf(base),
              (Group{orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE}));
    // The light direction is the pass's constant colour, bound.
    EXPECT_EQ(passes[0].vertex->GetConstantColor().GetValue(), 0x80FF80FFu);
    effect->m_lightDirection.Set(0xFF8080FFu);
    EXPECT_FALSE(NeedsCompile(task));
    EXPECT_EQ(passes[0].vertex->GetConstantColor().GetValue(), 0xFF8080FFu);

    // No dot3 and stages enough: the base times the lit colour.
    Config().caps.bump_dot3 = false;
    Bed().SetMaxStages(4);
    oxa::RefPtr<orvo_shader::Effect_Dot3BumpWithBase> fallback = Make<orvo_shader::Effect_Dot3BumpWithBase>();
    Dress(*fallback);
    passes = Compile(MakeTask(fallback.Get()));
    ASSERT_EQ(passes.size(), 1u);
    ExpectBaseAlone(passes[0], orvo::TEXTUREOP_MODULATE);

    // No dot3 on a single stage: the dot3 programme, as far as it fits.
    Bed().SetMaxStages(1);
    oxa::RefPtr<orvo_shader::Effect_Dot3BumpWithBase> single = Make<orvo_shader::Effect_Dot3BumpWithBase>();
    Dress(*single);
    passes = Compile(MakeTask(single.Get()));
    ASSERT_EQ(passes.size(), 1u);
    // Of the two stages only the first fits. The normal map's dot product stays and the
    // multiplication by the base is lost.
    ASSERT_EQ(passes[0].stages.size(), 1u);
    EXPECT_EQ(passes[0].stages[0]->GetColorOp(), orvo::TEXTUREOP_DOTPRODUCT3);
}

TEST_F(BumpEffectsTest, DiffuseAndSpecularBumpsAddUpWhenTheSurfaceIsOpaque)
{
    Config().caps.bump_env = true;
    oxa::RefPtr<orvo_shader::Effect_Base_DiffBump_SpecBump> effect = Make<orvo_shader::Effect_Base_DiffBump_SpecBump>();
    Dress(*effect);
    orvo::Texture* diffuse = KeptTexture();
    orvo::Texture* specular = KeptTexture();
    effect->m_diffuseEnvTexture.Set(diffuse);
    effect->m_specularEnvTexture.Set(specular);
    orvo::RenderTask* task = MakeTask(effect.Get());
    // Opacity decides the whole layout of the effect, so it is settled first: an opaque surface is
    // added up directly in the scene, a blended one goes through a buffer.
    ASSERT_FALSE(effect->IsSemiTransparent(task));

    const std::vector<RecordedPass> passes =
        Compile(task, {ShaderTestBed::MakeLight(orvo::LightStdSpot::kClassID)});
    ASSERT_EQ(passes.size(), 2u);
    ASSERT_EQ(passes[0].stages.size(), 3u);
    ExpectBaseStage(passes[0].stages[0]);
    ExpectBumpStage(passes[0].stages[1], orvo::TEXTUREOP_BUMPENVMAP, orvo::TEXTUREARGUMENT_CURRENT);
    ExpectEnvironmentStage(passes[0].stages[2], diffuse, orvo::TEXTUREOP_MODULATE, orvo::TEXCOORDMODE_CAMERASPACENORMAL);
    // ONE and ZERO overwrite what is there, and the second pass adds to that with ONE and ONE. A
    // channel at 0.5 after the first pass and 0.25 from the second ends at 0.75.
    EXPECT_EQ(BlendOf(passes[0].render), (Blend{orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO}));
    ASSERT_EQ(passes[1].stages.size(), 2u);
    // The second pass has no base stage, so its bump stage starts from the diffuse colour.
    ExpectBumpStage(passes[1].stages[0], orvo::TEXTUREOP_BUMPENVMAP, orvo::TEXTUREARGUMENT_DIFFUSE);
    ExpectEnvironmentStage(passes[1].stages[1], specular, orvo::TEXTUREOP_MODULATE,
                           orvo::TEXCOORDMODE_CAMERASPACEREFLECTIONVECTOR);
    EXPECT_EQ(BlendOf(passes[1].render), (Blend{orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ONE}));
    for (const RecordedPass& pass : passes) {
        EXPECT_EQ(pass.render->GetRenderTarget(), nullptr);
        EXPECT_FALSE(pass.render->IsClearing());
        EXPECT_EQ(pass.lights.size(), 1u);
        // All three matrices are checked in both passes, although the second has only two stages.
        for (uint32_t stage = 0; stage < 3; ++stage)
            EXPECT_EQ(pass.vertex->GetTexCoordMatrix(stage), oxa::Matrix44::Identity);
    }
    // The output blend parameters play no part here.
    effect->m_blendOp.Set(orvo::OUTPUTBLENDOP_MAX);
    // The two passes have fixed blends while the surface is opaque. In the blended case below, a
    // change of the source factor does force a compile.
    EXPECT_FALSE(NeedsCompile(task));
}

TEST_F(BumpEffectsTest, ABlendedSurfaceIsBuiltInAFrameBufferAndLaidOverTheScene)
{
    Config().caps.bump_env = true;
    Config().caps.bump_env_luminance = true;
    oxa::RefPtr<orvo_shader::Effect_Base_DiffBump_SpecBump> effect = Make<orvo_shader::Effect_Base_DiffBump_SpecBump>();
    Dress(*effect);
    // A destination factor of ONE keeps the scene behind visible, which makes the surface
    // semi-transparent even though its textures are opaque. That is what brings in the buffer.
    effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_bumpLuminanceScale.Set(3.0f);
    // The composite reads coordinate set 0, which the quad carries.
    orvo::RenderTask* task = MakeTask(effect.Get(), {1, 2, 3, 0});

    // The bed is called directly because the test also needs the reader, for the state calls and
    // the order of commands, besides the passes.
    const PassReader reader = Bed().Compile(*task);
    const std::vector<RecordedPass> passes = reader.Passes();
    ASSERT_EQ(passes.size(), 3u);
    orvo::Texture* surface = passes[0].render->GetRenderTarget();
    // If both targets were null, the comparison on the next line would still pass, so this has to
    // be ruled out first.
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(passes[1].render->GetRenderTarget(), surface);
    // The buffer starts cleared to transparent black.
    EXPECT_TRUE(passes[0].render->IsClearing());
    EXPECT_EQ(passes[0].render->GetClearColor(), 0x00000000u);
    // The specular pass adds to what the first one left in the buffer; a second clear would wipe
    // out the diffuse part.
    EXPECT_FALSE(passes[1].render->IsClearing());
    // The specular pass scales its environment by the bump luminance.
    ASSERT_EQ(passes[1].stages.size(), 2u);
    ExpectBumpStage(passes[1].stages[0], orvo::TEXTUREOP_BUMPENVMAPLUMINANCE, orvo::TEXTUREARGUMENT_DIFFUSE);
    EXPECT_EQ(passes[1].stages[0]->GetBumpLuminanceScale(), 3.0f);

    // The composite: the buffer's texels on the screen quad, blended by the
    // parameters, with the depth test pushed off around it.
    const RecordedPass& composite = passes[2];
    EXPECT_TRUE(composite.render->IsQuad());
    EXPECT_EQ(composite.render->GetRenderTarget(), nullptr);
    // The source factor is the default and the destination is the ONE set above, so the blend
    // parameters act here, when the finished surface meets the scene.
    EXPECT_EQ(BlendOf(composite.render), (Blend{orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ONE}));
    ASSERT_EQ(composite.stages.size(), 1u);
    const orvo_api::CommandStage* stage = composite.stages[0];
    EXPECT_EQ(stage->GetTexture(), surface);
    // Selecting the second argument copies the buffer's texel and leaves the diffuse colour out,
    // as lighting was applied when the buffer was filled.
    EXPECT_EQ(ColorOf(stage),
              (Group{orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE}));
    EXPECT_EQ(AlphaOf(stage), ColorOf(stage));
    // The composite takes over the U mode that Dress gave the base.
    EXPECT_EQ(AddressOf(stage)[0], orvo::TEXTUREADDRESSMODE_MIRROR);
    // One push and its pop are the only state calls, so the state is put back after the composite.
    EXPECT_EQ(reader.StateChanges(Bed().GetDevice()), (Calls{"StatePush 0 0", "StatePop 0"}));
    // The checks above already prove three renders and three stages, so the string has at least
    // six letters and the subtraction cannot wrap. The tail is the push, the composite's vertex
    // shader, stage and render, and the pop.
    EXPECT_EQ(reader.Kinds().substr(reader.Kinds().size() - 5), "PVSRP");

    effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    EXPECT_TRUE(NeedsCompile(task));
}

TEST_F(BumpEffectsTest, WithoutBumpMappingTheDiffuseAndSpecularEffectDrawsTheLitBase)
{
    oxa::RefPtr<orvo_shader::Effect_Base_DiffBump_SpecBump> effect = Make<orvo_shader::Effect_Base_DiffBump_SpecBump>();
    Dress(*effect);
    // The surface counts as blended here too, yet without bump mapping no buffer is used: the
    // single pass goes straight to the scene and carries the blend parameters itself.
    effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ONE);
    const std::vector<RecordedPass> passes = Compile(MakeTask(effect.Get()));
    ASSERT_EQ(passes.size(), 1u);
    ExpectBaseAlone(passes[0], orvo::TEXTUREOP_MODULATE);
    EXPECT_EQ(BlendOf(passes[0].render), (Blend{orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ONE}));
    EXPECT_EQ(passes[0].render->GetRenderTarget(), nullptr);
}

TEST_F(BumpEffectsTest, AMissingCoordinateSetDrawsTheDefaultEffect)
{
    Config().caps.bump_env = true;
    oxa::RefPtr<orvo_shader::Effect_BumpWithBase> effect = Make<orvo_shader::Effect_BumpWithBase>();
    // The primitive offers no set 9, so its lookup runs through the list and returns false.
    effect->m_bumpTexCoordId.Set(9);
    // The capture has to exist before the compile, as the message is written during it.
    oxa::test::DebuggerCapture capture;
    const std::vector<RecordedPass> passes = Compile(MakeTask(effect.Get()));
    ASSERT_EQ(passes.size(), 1u);
    // Bump mapping is on, so the effect's own programme would have had three stages; a single one
    // shows that it was replaced.
    EXPECT_EQ(passes[0].stages.size(), 1u);
    EXPECT_TRUE(capture.Contains("CompilerFrontEndVersion1::SetTexCoordId -> WRONG"));
}

// One row sets the inputs of the transparency decision: the blend factors, the base texture, the
// primitive and the material's alpha. m_semi is the answer expected from the effect.
struct BlendCase {
    const char* m_label;
    orvo::_OUTPUTBLENDARG m_src;
    orvo::_OUTPUTBLENDARG m_dst;
    orvo::Texture::EnumTransparency m_base;
    orvo::Primitive::TransparentType m_primitive;
    float m_alpha;
    bool m_semi;
};

// The blend factors come first. SRCALPHA with ZERO is opaque although base and primitive are
// blended, and a destination of ONE is semi-transparent although both are opaque. With INVSRCALPHA
// a blended base or primitive is enough, while a BINARY base is not. The material's alpha counts
// when the primitive leaves the choice to the effect: 0.5 is ignored under TRANSPARENT_NONE, and 1
// stays opaque under TRANSPARENT_FROM_EFFECT.
const BlendCase kBlendCases[] = {
    {"destination ZERO", orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_ZERO, orvo::Texture::TRANSPARENCY_BLENDED,
     orvo::Primitive::TRANSPARENT_BLENDED, 0.5f, false},
    {"destination ONE", orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_ONE, orvo::Texture::TRANSPARENCY_NONE,
     orvo::Primitive::TRANSPARENT_NONE, 1.0f, true},
    {"source DESTCOLOR", orvo::OUTPUTBLENDARG_DESTCOLOR, orvo::OUTPUTBLENDARG_ZERO, orvo::Texture::TRANSPARENCY_NONE,
     orvo::Primitive::TRANSPARENT_NONE, 1.0f, true},
    {"blended base", orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA, orvo::Texture::TRANSPARENCY_BLENDED,
     orvo::Primitive::TRANSPARENT_NONE, 1.0f, true},
    {"opaque everything", orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA, orvo::Texture::TRANSPARENCY_BINARY,
     orvo::Primitive::TRANSPARENT_NONE, 0.5f, false},
    {"blended primitive", orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA, orvo::Texture::TRANSPARENCY_NONE,
     orvo::Primitive::TRANSPARENT_BLENDED, 1.0f, true},
    {"primitive asks, alpha 1", orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA, orvo::Texture::TRANSPARENCY_NONE,
     orvo::Primitive::TRANSPARENT_FROM_EFFECT, 1.0f, false},
    {"primitive asks, alpha 0.5", orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_SRCALPHA, orvo::Texture::TRANSPARENCY_NONE,
     orvo::Primitive::TRANSPARENT_FROM_EFFECT, 0.5f, true},
};

// Puts the table to one effect class at a time. It asks the effect directly and never compiles, so
// neither capabilities nor stages have to be prepared.
class BumpBlendTest : public CompiledEffectFixture {
protected:
    template <class E>
    void Run(const char* label)
    {
        SCOPED_TRACE(label);
        oxa::RefPtr<E> effect = Make<E>();
        TestPrimitive* primitive = nullptr;
        // The primitive is handed back so that its transparency can change from row to row while
        // the task stays the same.
        orvo::RenderTask* task = MakeTask(effect.Get(), {1}, &primitive);
        for (const BlendCase& c : kBlendCases) {
            SCOPED_TRACE(c.m_label);
            // One effect serves all rows, so each row sets every input again. A new column in the
            // table needs its own line here, or a row would inherit the value of the one before.
            effect->m_blendSrc.Set(c.m_src);
            effect->m_blendDst.Set(c.m_dst);
            effect->m_baseTexture.Set(KeptTexture(16, 16, c.m_base));
            effect->m_material.m_alpha.Set(c.m_alpha);
            primitive->m_transparency = c.m_primitive;
            // A failed EXPECT lets the loop go on, and the two traces name the effect and the row
            // it belongs to.
            EXPECT_EQ(effect->IsSemiTransparent(task), c.m_semi);
        }
    }
};

// The blend transparency test, on the base texture, for the four effects.
TEST_F(BumpBlendTest, TheBaseTextureAndThePrimitiveDecide)
{
    // Run reaches the parameters by member name, so an effect added here must have the same blend,
    // base texture and material members.
    Run<orvo_shader::Effect_BumpWithBase>("BumpWithBase");
    Run<orvo_shader::Effect_BumpLumWithBase>("BumpLumWithBase");
    Run<orvo_shader::Effect_Base_DiffBump_SpecBump>("Base_DiffBump_SpecBump");
    Run<orvo_shader::Effect_Dot3BumpWithBase>("Dot3BumpWithBase");
}

} // namespace
} // namespace orvo_shader_test
