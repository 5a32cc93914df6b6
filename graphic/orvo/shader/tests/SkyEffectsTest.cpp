// The two- and three-layer skies and the cloud shadows, compiled over the
// recording back end.

#include "CompiledEffectFixture.h"

#include <orvo/Light.h>

#include <test_support/DebuggerCapture.h>

namespace orvo_shader_test {
namespace {

using MaterialColor = orvo_api::CommandVertexShader::MaterialColor;

// Expected sampler settings for the sky stages, in the order in which AddressOf and FiltersOf
// return them.
const std::vector<orvo::_TEXTUREADDRESSMODE> kSkyWrapWrapClamp = {orvo::TEXTUREADDRESSMODE_WRAP, orvo::TEXTUREADDRESSMODE_WRAP,
                                                         orvo::TEXTUREADDRESSMODE_CLAMP};
const std::vector<orvo::_TEXTUREFILTERTYPE> kLinearLinearPoint = {orvo::TEXTUREFILTERTYPE_LINEAR, orvo::TEXTUREFILTERTYPE_LINEAR,
                                                            orvo::TEXTUREFILTERTYPE_POINT};
// A Group holds the operation first and then its arguments. This one multiplies the vertex's
// diffuse colour by the texture.
const Group kBaseColor = {orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE,
                          orvo::TEXTUREARGUMENT_TEXTURE};
// Selects the second argument, so the alpha is the texture's and the diffuse alpha has no part in
// it.
const Group kBaseAlpha = {orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE,
                          orvo::TEXTUREARGUMENT_TEXTURE};
// Lays the layer over the result so far by the layer's own alpha: at an alpha of 0.25 the pixel
// takes a quarter of the layer and three quarters of what the earlier stages gave.
const Group kLayerColor = {orvo::TEXTUREOP_BLENDTEXTUREALPHA, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT,
                           orvo::TEXTUREARGUMENT_TEXTURE};
// Adds the layer's alpha to the alpha so far, so 0.25 over 0.5 gives 0.75.
const Group kLayerAlpha = {orvo::TEXTUREOP_ADD, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_CURRENT};
// Source times its alpha plus frame buffer times the rest.
const Blend kSkyAlphaBlend = {orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA};
// Source times one plus frame buffer times zero: the old pixel is dropped.
const Blend kReplace = {orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO};

// Holds the checks common to the stages of the two skies and the cloud shadows, so a test names
// only the texture and the coordinate index that differ.
class SkyEffectsTest : public CompiledEffectFixture {
protected:
    void SetUp() override
    {
        // Must come first, since the test bed that the next step configures belongs to the base
        // fixture.
        CompiledEffectFixture::SetUp();
        // The layer blend is recorded only where the device offers it.
        Bed().SetTextureOp(orvo::TEXTUREOP_BLENDTEXTUREALPHA, true);
    }

    // A sky stage: repeated, bilinear, sampling `texture` through the
    // primitive's array at `texCoordIndex`.
    static void ExpectSkyStage(const orvo_api::CommandStage* stage, const orvo::Texture* texture, uint32_t texCoordIndex)
    {
        EXPECT_EQ(AddressOf(stage), kSkyWrapWrapClamp);
        EXPECT_EQ(FiltersOf(stage), kLinearLinearPoint);
        EXPECT_EQ(stage->GetTexture(), texture);
        // The index counts from zero while the coordinate ids of the effects count from one: id 2
        // is expected as index 1, and the default id 1 as index 0.
        EXPECT_EQ(stage->GetTexCoordIndex(), texCoordIndex);
        // The coordinates come from the vertex data as they are, two per vertex, and are not
        // generated from position or normal.
        EXPECT_EQ(stage->GetTexCoordMode(), orvo::TEXCOORDMODE_PASSTHRU);
        EXPECT_EQ(stage->GetTexCoordType(), orvo::TEXCOORDTYPE_COUNT2);
        EXPECT_FALSE(stage->IsTexCoordProjected());
    }
    // A layer stage is a sky stage with the layer's colour and alpha operations on top.
    static void ExpectLayerStage(const orvo_api::CommandStage* stage, const orvo::Texture* texture, uint32_t texCoordIndex)
    {
        ExpectSkyStage(stage, texture, texCoordIndex);
        EXPECT_EQ(ColorOf(stage), kLayerColor);
        EXPECT_EQ(AlphaOf(stage), kLayerAlpha);
        // Argument 3 reads its alpha, nothing else is modified.
        EXPECT_EQ(stage->GetColorArgModifiers(0), orvo_api::CommandStage::MODIFIER_ALPHAREPLICATE);
        EXPECT_EQ(stage->GetColorArgModifiers(1), 0);
        EXPECT_EQ(stage->GetColorArgModifiers(2), 0);
    }
    // Gives the packed colour for comparison with a hexadecimal value. Alpha is in the lowest
    // byte, so 0x000000FF is opaque black and 0x00000000 is black with zero alpha.
    static uint32_t Color(const orvo_api::CommandVertexShader* vertex, MaterialColor which)
    {
        return vertex->GetMaterialColor(which).GetValue();
    }
};

// Gives the base and the layer different coordinate sets, textures and later matrices, so a mix-up
// between the two stages would show. The second half changes parameters after the compile to tell
// those that update in place from those that need a new compile.
TEST_F(SkyEffectsTest, TwoLayersDrawInOnePassUnlitThroughTheirOwnMatrices)
{
    oxa::RefPtr<orvo_shader::Effect_Sky2Layers> sky = Make<orvo_shader::Effect_Sky2Layers>();
    orvo::Texture* base = KeptTexture();
    orvo::Texture* layer = KeptTexture();
    sky->m_baseTexture.Set(base);
    sky->m_layer1Texture.Set(layer);
    // Id 2 for the base leads to index 1, while the layer keeps its default id 1 and index 0.
    sky->m_baseTexCoordId.Set(2);
    orvo::RenderTask* task = MakeTask(sky.Get(), {1, 2});

    const std::vector<RecordedPass> passes =
        Compile(task, {ShaderTestBed::MakeLight(orvo::LightStdDirect::kClassID)});
    // Stops here on a wrong count, since the first pass is indexed next.
    ASSERT_EQ(passes.size(), 1u);
    // The recorded commands stay reachable through this reference, so the checks further down see
    // changes made to them without another compile.
    const RecordedPass& pass = passes[0];
    ASSERT_EQ(pass.stages.size(), 2u);
    ExpectSkyStage(pass.stages[0], base, 1);
    EXPECT_EQ(ColorOf(pass.stages[0]), kBaseColor);
    EXPECT_EQ(AlphaOf(pass.stages[0]), kBaseAlpha);
    ExpectLayerStage(pass.stages[1], layer, 0);
    EXPECT_EQ(BlendOf(pass.render), kSkyAlphaBlend);

    // The unlit material: emitted white, the rest opaque black, exponent 1.
    ASSERT_NE(pass.vertex, nullptr);
    // With full emission and no diffuse or specular colour, the light passed to the compile cannot
    // change the result, although it is still recorded with the pass below.
    EXPECT_EQ(Color(pass.vertex, MaterialColor::MATERIAL_EMISSIVE), 0xFFFFFFFFu);
    EXPECT_EQ(Color(pass.vertex, MaterialColor::MATERIAL_AMBIENT), 0x000000FFu);
    EXPECT_EQ(Color(pass.vertex, MaterialColor::MATERIAL_DIFFUSE), 0x000000FFu);
    EXPECT_EQ(Color(pass.vertex, MaterialColor::MATERIAL_SPECULAR), 0x000000FFu);
    EXPECT_EQ(pass.vertex->GetMaterialSpecularExponent(), 1.0f);
    EXPECT_EQ(pass.vertex->GetConstantColor().GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(pass.lights.size(), 1u);

    // A matrix moves its layer in place; a coordinate id compiles again.
    EXPECT_FALSE(NeedsCompile(task));
    sky->m_layer1TexCoordMatrix.Set(Moved(0.25f, 0.5f));
    // The matrix is written into the recorded vertex shader command, so the task stays valid.
    EXPECT_FALSE(NeedsCompile(task));
    EXPECT_EQ(pass.vertex->GetTexCoordMatrix(1), Moved(0.25f, 0.5f));
    // The base layer's matrix must not move along with it.
    EXPECT_EQ(pass.vertex->GetTexCoordMatrix(0), oxa::Matrix44::Identity);
    orvo::Texture* otherLayer = KeptTexture();
    sky->m_layer1Texture.Set(otherLayer);
    EXPECT_FALSE(NeedsCompile(task));
    // A new texture also reaches the recorded stage directly.
    EXPECT_EQ(pass.stages[1]->GetTexture(), otherLayer);
    sky->m_layer1TexCoordId.Set(2);
    // The id decides the coordinate index of the stage at compile time, so a new one makes the
    // task out of date.
    EXPECT_TRUE(NeedsCompile(task));
}

// With a single stage the two-layer sky gives up its layer and does not add a second pass.
TEST_F(SkyEffectsTest, TwoLayersOnOneStageDrawTheBaseAlone)
{
    // The limit is read when the task compiles, so it is set before that.
    Bed().SetMaxStages(1);
    oxa::RefPtr<orvo_shader::Effect_Sky2Layers> sky = Make<orvo_shader::Effect_Sky2Layers>();
    const std::vector<RecordedPass> passes = Compile(MakeTask(sky.Get()));
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 1u);
    EXPECT_EQ(ColorOf(passes[0].stages[0]), kBaseColor);
}

// All three effects must fall back when one of their coordinate ids names a set that the primitive
// lacks. Only one id in each effect is wrong, which is enough to give up the whole effect.
TEST_F(SkyEffectsTest, AMissingCoordinateSetDrawsTheDefaultEffect)
{
    oxa::RefPtr<orvo_shader::Effect_Sky2Layers> sky2 = Make<orvo_shader::Effect_Sky2Layers>();
    oxa::RefPtr<orvo_shader::Effect_Sky3Layers> sky3 = Make<orvo_shader::Effect_Sky3Layers>();
    oxa::RefPtr<orvo_shader::Effect_SkyShadows> shadows = Make<orvo_shader::Effect_SkyShadows>();
    // The primitive of MakeTask serves id 4 in another test of this group; 5 is beyond its sets.
    sky2->m_layer1TexCoordId.Set(5);
    sky3->m_layer2TexCoordId.Set(5);
    shadows->m_shadowMapTexCoordId.Set(5);
    // Has to exist before the first compile, since that is when the message is reported.
    oxa::test::DebuggerCapture capture;
    // The casts to Effect give the list one common element type.
    for (orvo::Effect* effect : {static_cast<orvo::Effect*>(sky2.Get()), static_cast<orvo::Effect*>(sky3.Get()),
                           static_cast<orvo::Effect*>(shadows.Get())}) {
        const std::vector<RecordedPass> passes = Compile(MakeTask(effect));
        // The default effect: one pass, one stage, the material's own colour.
        ASSERT_EQ(passes.size(), 1u);
        EXPECT_EQ(passes[0].stages.size(), 1u);
        EXPECT_EQ(BlendOf(passes[0].render), kSkyAlphaBlend);
    }
    // Ties the fallback to the coordinate id and not to some other failure. The capture covers the
    // three compiles together.
    EXPECT_TRUE(capture.Contains("CompilerFrontEndVersion1::SetTexCoordId -> WRONG"));
}

// With enough stages the whole sky fits into one pass, and its blend comes from the effect's
// parameters. Unlike the two-layer sky, it is lit.
TEST_F(SkyEffectsTest, ThreeLayersDrawInOnePassOfThreeStagesLitByTheLights)
{
    oxa::RefPtr<orvo_shader::Effect_Sky3Layers> sky = Make<orvo_shader::Effect_Sky3Layers>();
    orvo::Texture* textures[] = {KeptTexture(), KeptTexture(), KeptTexture()};
    sky->m_baseTexture.Set(textures[0]);
    sky->m_layer1Texture.Set(textures[1]);
    sky->m_layer2Texture.Set(textures[2]);
    // Id 3 leads to index 2; the base and the first layer keep id 1 and so share index 0.
    sky->m_layer2TexCoordId.Set(3);
    // Only the source factor is changed. The blend expected below therefore joins ONE with the
    // default destination, the inverse source alpha.
    sky->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    orvo::RenderTask* task = MakeTask(sky.Get());

    const std::vector<RecordedPass> passes =
        Compile(task, {ShaderTestBed::MakeLight(orvo::LightStdOmni::kClassID)});
    ASSERT_EQ(passes.size(), 1u);
    const RecordedPass& pass = passes[0];
    ASSERT_EQ(pass.stages.size(), 3u);
    ExpectSkyStage(pass.stages[0], textures[0], 0);
    EXPECT_EQ(ColorOf(pass.stages[0]), kBaseColor);
    ExpectLayerStage(pass.stages[1], textures[1], 0);
    ExpectLayerStage(pass.stages[2], textures[2], 2);
    EXPECT_EQ(BlendOf(pass.render), (Blend{orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA}));
    // The lit sky material: black emitted and ambient, white diffuse and specular.
    EXPECT_EQ(Color(pass.vertex, MaterialColor::MATERIAL_EMISSIVE), 0x00000000u);
    // Nothing is emitted and ambient light adds nothing, so the colour has to come from the lights
    // through the white diffuse and specular below.
    EXPECT_EQ(Color(pass.vertex, MaterialColor::MATERIAL_AMBIENT), 0x00000000u);
    EXPECT_EQ(Color(pass.vertex, MaterialColor::MATERIAL_DIFFUSE), 0xFFFFFFFFu);
    EXPECT_EQ(Color(pass.vertex, MaterialColor::MATERIAL_SPECULAR), 0xFFFFFFFFu);
    EXPECT_EQ(pass.lights.size(), 1u);

    // The three matrices start as the identity and move their stage in place.
    for (uint32_t stage = 0; stage < 3; ++stage)
        EXPECT_EQ(pass.vertex->GetTexCoordMatrix(stage), oxa::Matrix44::Identity);
    sky->m_layer2TexCoordMatrix.Set(Moved(0.5f, 0.0f));
    EXPECT_FALSE(NeedsCompile(task));
    // Stage 2 belongs to the second layer, and its matrix changes without a compile.
    EXPECT_EQ(pass.vertex->GetTexCoordMatrix(2), Moved(0.5f, 0.0f));
    sky->m_blendDst.Set(orvo::OUTPUTBLENDARG_ONE);
    // Blend factors are part of the compiled pass in this layout, so a change asks for a new
    // compile.
    EXPECT_TRUE(NeedsCompile(task));
}

// The base and the first layer use up both stages, so the second layer gets a pass of its own.
// Blending that pass by source alpha does in the frame buffer what the third stage would have
// done: layer times alpha plus the earlier result times the rest.
TEST_F(SkyEffectsTest, ThreeLayersOnTwoStagesBlendTheSecondLayerInASecondPass)
{
    // Two stages are one too few for the three textures.
    Bed().SetMaxStages(2);
    oxa::RefPtr<orvo_shader::Effect_Sky3Layers> sky = Make<orvo_shader::Effect_Sky3Layers>();
    orvo::Texture* second = KeptTexture();
    sky->m_layer2Texture.Set(second);
    sky->m_layer2TexCoordId.Set(4);
    // Not used by this layout: the passes keep their fixed blends.
    sky->m_blendSrc.Set(orvo::OUTPUTBLENDARG_DESTCOLOR);
    orvo::RenderTask* task = MakeTask(sky.Get());

    const std::vector<RecordedPass> passes =
        Compile(task, {ShaderTestBed::MakeLight(orvo::LightStdOmni::kClassID)});
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].stages.size(), 2u);
    // The first pass replaces the frame buffer, so the second one blends over the finished lower
    // layers and not over what was there before.
    EXPECT_EQ(BlendOf(passes[0].render), kReplace);
    ASSERT_EQ(passes[1].stages.size(), 1u);
    const orvo_api::CommandStage* layer = passes[1].stages[0];
    EXPECT_EQ(layer->GetTexture(), second);
    // Id 4 counted from zero.
    EXPECT_EQ(layer->GetTexCoordIndex(), 3u);
    EXPECT_EQ(AddressOf(layer), kSkyWrapWrapClamp);
    // Selecting the second argument passes the texture through unlit. Alpha does the same below,
    // so the frame buffer blend works with the layer's own alpha.
    EXPECT_EQ(ColorOf(layer),
              (Group{orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE}));
    EXPECT_EQ(AlphaOf(layer),
              (Group{orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE}));
    EXPECT_EQ(BlendOf(passes[1].render), kSkyAlphaBlend);
    // The lights of the first pass stay with the second.
    EXPECT_EQ(passes[0].lights.size(), 1u);
    EXPECT_EQ(passes[1].lights.size(), 1u);
    EXPECT_EQ(passes[1].vertex->GetTexCoordMatrix(2), oxa::Matrix44::Identity);
    sky->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    // Since the blends are fixed here, a new source factor leaves the task valid, in contrast to
    // the blend factor in the single pass.
    EXPECT_FALSE(NeedsCompile(task));
}

// The first stage draws the mask and the second multiplies it by the map. The product darkens the
// frame buffer: mask 0.5 times map 0.5 gives 0.25, and the blend keeps 0.75 of the pixel below.
TEST_F(SkyEffectsTest, CloudShadowsMultiplyTheMaskByTheMovingMap)
{
    oxa::RefPtr<orvo_shader::Effect_SkyShadows> shadows = Make<orvo_shader::Effect_SkyShadows>();
    orvo::Texture* mask = KeptTexture();
    orvo::Texture* map = KeptTexture();
    shadows->m_shadowMask.Set(mask);
    shadows->m_shadowMap.Set(map);
    // Id 2 for the map leads to index 1; the mask stays at index 0.
    shadows->m_shadowMapTexCoordId.Set(2);
    orvo::RenderTask* task = MakeTask(shadows.Get());

    const std::vector<RecordedPass> passes = Compile(task);
    ASSERT_EQ(passes.size(), 1u);
    const RecordedPass& pass = passes[0];
    ASSERT_EQ(pass.stages.size(), 2u);
    ExpectSkyStage(pass.stages[0], mask, 0);
    EXPECT_EQ(ColorOf(pass.stages[0]), kBaseColor);
    EXPECT_EQ(AlphaOf(pass.stages[0]), kBaseAlpha);
    ExpectSkyStage(pass.stages[1], map, 1);
    // The map's colour times the result of the mask stage.
    EXPECT_EQ(ColorOf(pass.stages[1]),
              (Group{orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE}));
    // The alpha is the map's alone.
    EXPECT_EQ(AlphaOf(pass.stages[1]), (Group{orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT,
                                              orvo::TEXTUREARGUMENT_CURRENT}));
    EXPECT_EQ(pass.stages[1]->GetColorArgModifiers(0), orvo_api::CommandStage::MODIFIER_ALPHAREPLICATE);
    // The frame buffer times one minus the shadows.
    EXPECT_EQ(BlendOf(pass.render), (Blend{orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCCOLOR}));
    EXPECT_EQ(Color(pass.vertex, MaterialColor::MATERIAL_EMISSIVE), 0xFFFFFFFFu);
    // The cloud shadows use 0 here, where the two-layer sky has 1.
    EXPECT_EQ(pass.vertex->GetMaterialSpecularExponent(), 0.0f);

    // The map's matrix, not a parameter, moves the shadows in place.
    EXPECT_EQ(pass.vertex->GetTexCoordMatrix(1), oxa::Matrix44::Identity);
    shadows->m_shadowMapMatrix.Set(Moved(0.125f, 0.0f));
    EXPECT_FALSE(NeedsCompile(task));
    EXPECT_EQ(pass.vertex->GetTexCoordMatrix(1), Moved(0.125f, 0.0f));
    // The mask keeps its place while the map moves over it.
    EXPECT_EQ(pass.vertex->GetTexCoordMatrix(0), oxa::Matrix44::Identity);
}

// Switches the debug flag on a task that is already compiled, first without and then with a reason
// to compile again.
TEST_F(SkyEffectsTest, TheDebugModeShowsTheMaskAloneFromTheNextCompile)
{
    oxa::RefPtr<orvo_shader::Effect_SkyShadows> shadows = Make<orvo_shader::Effect_SkyShadows>();
    orvo::Texture* mask = KeptTexture();
    shadows->m_shadowMask.Set(mask);
    shadows->m_shadowMaskTexCoordId.Set(3);
    orvo::RenderTask* task = MakeTask(shadows.Get());
    // The starting point: mask and map, one stage each.
    EXPECT_EQ(Compile(task)[0].stages.size(), 2u);

    // Read when a task compiles, not critical: nothing compiles by itself.
    shadows->m_debugMaskOnly.Set(true);
    EXPECT_FALSE(NeedsCompile(task));
    // Asking for the passes of a task that is still valid gives the two stages from before; the
    // flag alone does not bring about a new layout.
    EXPECT_EQ(Compile(task)[0].stages.size(), 2u);

    // Any compile of the task takes it up: here one that a critical
    // parameter asks for.
    shadows->m_blendDst.Set(orvo::OUTPUTBLENDARG_INVSRCCOLOR);
    // Without this need the next Compile would show the old passes again.
    ASSERT_TRUE(NeedsCompile(task));
    const std::vector<RecordedPass> passes = Compile(task);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 1u);
    const orvo_api::CommandStage* stage = passes[0].stages[0];
    EXPECT_EQ(stage->GetTexture(), mask);
    // The mask keeps its own coordinate set in debug mode: id 3 is index 2.
    EXPECT_EQ(stage->GetTexCoordIndex(), 2u);
    EXPECT_EQ(AddressOf(stage), kSkyWrapWrapClamp);
    // The mask times the diffuse colour, with alpha from the texture alone.
    EXPECT_EQ(ColorOf(stage),
              (Group{orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE}));
    EXPECT_EQ(AlphaOf(stage),
              (Group{orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE}));
    // The mask replaces what lies under it, whatever the blend parameters.
    EXPECT_EQ(BlendOf(passes[0].render), kReplace);
}

// Asks the effects directly whether they are semi-transparent. The skies decide by their two blend
// factors; the cloud shadows answer yes whatever the factors are.
TEST_F(SkyEffectsTest, TheSkiesBlendByTheirFactorsAloneAndTheShadowsAlways)
{
    oxa::RefPtr<orvo_shader::Effect_Sky2Layers> sky2 = Make<orvo_shader::Effect_Sky2Layers>();
    oxa::RefPtr<orvo_shader::Effect_Sky3Layers> sky3 = Make<orvo_shader::Effect_Sky3Layers>();
    TestPrimitive* primitive = nullptr;
    // One task serves all the effects below, although it was made for the two-layer sky; the
    // effect under test is the one that is called.
    orvo::RenderTask* task = MakeTask(sky2.Get(), {1}, &primitive);
    // A pair of blend factors and the answer expected from both skies.
    struct Case {
        orvo::_OUTPUTBLENDARG m_src;
        orvo::_OUTPUTBLENDARG m_dst;
        bool m_semi;
    };
    // A source factor that reads the frame buffer gives true even when the destination is ZERO.
    // Otherwise ZERO as destination gives false and the other destinations listed give true.
    // SRCALPHASAT does not count among the sources that read the frame buffer.
    const Case cases[] = {{orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA, true},
                          {orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO, false},
                          {orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ONE, true},
                          {orvo::OUTPUTBLENDARG_DESTCOLOR, orvo::OUTPUTBLENDARG_ZERO, true},
                          {orvo::OUTPUTBLENDARG_INVDESTALPHA, orvo::OUTPUTBLENDARG_ZERO, true},
                          {orvo::OUTPUTBLENDARG_SRCALPHASAT, orvo::OUTPUTBLENDARG_ZERO, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_src << " " << c.m_dst);
        for (orvo::Effect* effect : {static_cast<orvo::Effect*>(sky2.Get()), static_cast<orvo::Effect*>(sky3.Get())}) {
            // The loop variable is only an Effect, so comparing the pointer finds the concrete sky
            // whose parameters must be set.
            auto& blend = effect == sky2.Get() ? sky2->m_blendSrc : sky3->m_blendSrc;
            auto& dst = effect == sky2.Get() ? sky2->m_blendDst : sky3->m_blendDst;
            blend.Set(c.m_src);
            dst.Set(c.m_dst);
            // Neither the primitive nor the textures are consulted.
            primitive->m_transparency = orvo::Primitive::TRANSPARENT_BLENDED;
            // The primitive says blended in each case, so the false of ONE and ZERO shows that it
            // is not asked.
            EXPECT_EQ(effect->IsSemiTransparent(task), c.m_semi);
        }
    }
    oxa::RefPtr<orvo_shader::Effect_SkyShadows> shadows = Make<orvo_shader::Effect_SkyShadows>();
    // These factors made both skies opaque above, yet the shadows remain semi-transparent.
    shadows->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    shadows->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
    EXPECT_TRUE(shadows->IsSemiTransparent(task));
}

} // namespace
} // namespace orvo_shader_test
