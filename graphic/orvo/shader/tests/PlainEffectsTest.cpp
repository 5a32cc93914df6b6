// The no-texture, one-texture modulate and front-to-back effects compiled
// over the recording back end: their passes, stages, lights and blends,
// which parameters compile again and which update the recorded commands,
// their fallbacks to the default effect, and their transparency tests.

#include "BuiltInEffectFixture.h"
#include "RecordedPassChecks.h"

#include <orvo_shaderlib/EffectFrontToBackTransparence.h>
#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/EffectMultiTexture.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <orvo/Light.h>

#include <functional>

namespace orvo_shader_test {
namespace {

using orvo_api::CommandStage;

// Adds nothing to the fixture but a suite name of its own. Each test runs on a fresh fixture
// object, so a change to the test bed in one test is made on that test's own fixture.
class PlainEffectsTest : public BuiltInEffectFixture {};

TEST_F(PlainEffectsTest, NoTextureDrawsTheLitDiffuseColourInOnePassBlendedByItsParameters)
{
    oxa::RefPtr<orvo_shader::Effect_0Tex> effect = Make<orvo_shader::Effect_0Tex>();
    // Both factors differ from the defaults, so the blend found in the pass can only come from
    // these parameters. They are set before the compile because blend values are compiled into the
    // pass.
    effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
    const PassReader reader = Bed().Compile(*task, TwoLights());

    const std::vector<RecordedPass> passes = reader.Passes();
    // The size checks here and below are ASSERTs because the lines after them index into the
    // vectors.
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 1u);
    const CommandStage* stage = passes[0].stages[0];
    // SELECTARG1 hands on its first argument unchanged, so colour and alpha are both the
    // interpolated diffuse value, with no texture read.
    EXPECT_EQ(stage->GetColorOp(), orvo::TEXTUREOP_SELECTARG1);
    EXPECT_EQ(stage->GetColorArg(1), orvo::TEXTUREARGUMENT_DIFFUSE);
    EXPECT_EQ(stage->GetAlphaOp(), orvo::TEXTUREOP_SELECTARG1);
    EXPECT_EQ(stage->GetAlphaArg(1), orvo::TEXTUREARGUMENT_DIFFUSE);
    EXPECT_FALSE(stage->IsReadingTexture());
    EXPECT_EQ(passes[0].lights.size(), 2u);
    // The operation was left alone and must still be ADD, its default.
    ExpectBlend(passes[0], orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);
    ASSERT_NE(passes[0].vertex, nullptr);
    EXPECT_TRUE(passes[0].vertex->IsStageRegistered(0));
    EXPECT_TRUE(passes[0].render->IsLastInRun());
}

TEST_F(PlainEffectsTest, OneTextureModulatesTheTextureThroughItsCoordinateSetAndAddressModes)
{
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> effect = Make<orvo_shader::Effect_1Tex_Modulate>();
    const oxa::RefPtr<orvo::Texture> texture = MakeTexture(orvo::Texture::TRANSPARENCY_NONE);
    effect->m_texture.Set(texture.Get());
    // Not the default of 1, so a stage that ignored the parameter would be found out. Set 3 is
    // third in the primitive's list, hence the zero-based index 2 expected below.
    effect->m_texCoordId.Set(3);
    // U and V get different modes, so that an exchange of the two would show.
    effect->m_addressU.Set(orvo::TEXTUREADDRESSMODE_MIRROR);
    effect->m_addressV.Set(orvo::TEXTUREADDRESSMODE_CLAMP);
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
    const PassReader reader = Bed().Compile(*task, TwoLights());

    const std::vector<RecordedPass> passes = reader.Passes();
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 1u);
    const CommandStage* stage = passes[0].stages[0];
    // The texture is multiplied by the lit diffuse value, in colour and alpha alike: a texel of
    // 0.5 under a diffuse value of 0.5 gives 0.25.
    EXPECT_EQ(stage->GetColorOp(), orvo::TEXTUREOP_MODULATE);
    EXPECT_EQ(stage->GetAlphaOp(), orvo::TEXTUREOP_MODULATE);
    for (uint32_t argument : {1u, 0u})
        EXPECT_EQ(stage->GetColorArg(argument), orvo::TEXTUREARGUMENT_DIFFUSE);
    EXPECT_EQ(stage->GetColorArg(2), orvo::TEXTUREARGUMENT_TEXTURE);
    EXPECT_EQ(stage->GetAlphaArg(2), orvo::TEXTUREARGUMENT_TEXTURE);
    EXPECT_EQ(stage->GetTexture(), texture.Get());
    EXPECT_EQ(stage->GetTexCoordIndex(), 2u); // the primitive's sets are 1, 2, 3, 4
    EXPECT_EQ(stage->GetTexCoordType(), orvo::TEXCOORDTYPE_COUNT2);
    EXPECT_FALSE(stage->IsTexCoordProjected());
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_U), orvo::TEXTUREADDRESSMODE_MIRROR);
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_V), orvo::TEXTUREADDRESSMODE_CLAMP);
    // No parameter sets W. It must be CLAMP whatever U and V are.
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_W), orvo::TEXTUREADDRESSMODE_CLAMP);
    EXPECT_EQ(passes[0].lights.size(), 2u);
    // The blend parameters were not touched, so the default alpha blend must appear.
    ExpectBlend(passes[0], orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA);
}

TEST_F(PlainEffectsTest, OneOpaqueTextureAtFullAlphaDrawsUnblendedUntilItsAlphaOrTextureChanges)
{
    // The alpha blend of an alpha of exactly 1 writes the source: only then
    // the pass draws with ONE, ZERO.
    struct Case {
        const char* what;
        orvo::Texture::EnumTransparency texels;
        // What the primitive says of its own transparency. Of the two values tried, only
        // TRANSPARENT_FROM_EFFECT allows the unblended pass.
        orvo::Primitive::TransparentType primitive;
        float alpha;
        bool unblended;
    };
    // The first row meets every condition, and each row after it changes just one. At alpha 1 the
    // blend gives source * 1 + destination * 0, which is the source itself, as ONE and ZERO give.
    // At 0.999 a thousandth of the destination still shows through, so the pass must stay blended.
    const Case cases[] = {
        {"opaque texels, full alpha", orvo::Texture::TRANSPARENCY_NONE, orvo::Primitive::TRANSPARENT_FROM_EFFECT, 1.0f,
         true},
        {"alpha-tested texels", orvo::Texture::TRANSPARENCY_BINARY, orvo::Primitive::TRANSPARENT_FROM_EFFECT, 1.0f,
         false},
        {"blended texels", orvo::Texture::TRANSPARENCY_BLENDED, orvo::Primitive::TRANSPARENT_FROM_EFFECT, 1.0f,
         false},
        {"partial alpha", orvo::Texture::TRANSPARENCY_NONE, orvo::Primitive::TRANSPARENT_FROM_EFFECT, 0.999f, false},
        {"vertex colours", orvo::Texture::TRANSPARENCY_NONE, orvo::Primitive::TRANSPARENT_NONE, 1.0f, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> effect = Make<orvo_shader::Effect_1Tex_Modulate>();
        const oxa::RefPtr<orvo::Texture> texture = MakeTexture(test.texels);
        effect->m_texture.Set(texture.Get());
        effect->m_material.m_alpha.Set(test.alpha);
        // Filled in by MakeTask with the primitive of the new task. The test only borrows it and
        // releases nothing.
        TestPrimitive* primitive = nullptr;
        oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get(), &primitive);
        // Must come before the compile, which is where the choice between the two blends is made.
        primitive->m_transparency = test.primitive;
        const PassReader reader = Bed().Compile(*task);
        // The blend parameters stay at their defaults in all the cases, so ONE and ZERO can only
        // be the effect's own choice.
        if (test.unblended)
            ExpectBlend(reader.Passes().at(0), orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD,
                        orvo::OUTPUTBLENDARG_ZERO);
        else
            ExpectBlend(reader.Passes().at(0), orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD,
                        orvo::OUTPUTBLENDARG_INVSRCALPHA);
    }

    // Unblended, a new alpha or texture compiles the pass again, blended when
    // it must be; blended, the alpha is bound and compiles nothing (back at
    // full alpha the pass blends on, as it may).
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> effect = Make<orvo_shader::Effect_1Tex_Modulate>();
    const oxa::RefPtr<orvo::Texture> opaque = MakeTexture(orvo::Texture::TRANSPARENCY_NONE);
    effect->m_texture.Set(opaque.Get());
    TestPrimitive* primitive = nullptr;
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get(), &primitive);
    primitive->m_transparency = orvo::Primitive::TRANSPARENT_FROM_EFFECT;
    // The result is not needed: this compile only puts the task in the unblended state from which
    // the changes below start.
    Bed().Compile(*task);
    // A pass recorded with ONE and ZERO would ignore the alpha and draw opaque, so the new value
    // cannot simply be bound.
    effect->m_material.m_alpha.Set(0.5f);
    EXPECT_TRUE(MustRecompile(*task));
    const PassReader faded = Bed().Compile(*task);
    ExpectBlend(faded.Passes().at(0), orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD,
                orvo::OUTPUTBLENDARG_INVSRCALPHA);
    // The pass now blends, and that is right for any alpha, so from here on a change only updates
    // a bound value.
    effect->m_material.m_alpha.Set(0.25f);
    EXPECT_FALSE(MustRecompile(*task));
    effect->m_material.m_alpha.Set(1.0f);
    EXPECT_FALSE(MustRecompile(*task));

    // A new effect and task are needed, because the first task's pass is blended by now and no
    // longer shows the unblended case.
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> swappedEffect = Make<orvo_shader::Effect_1Tex_Modulate>();
    swappedEffect->m_texture.Set(opaque.Get());
    // The primitive pointer is reused and from here on means the second task's primitive, whose
    // transparency has to be set anew.
    oxa::RefPtr<orvo::RenderTask> swappedTask = Bed().MakeTask(swappedEffect.Get(), &primitive);
    primitive->m_transparency = orvo::Primitive::TRANSPARENT_FROM_EFFECT;
    Bed().Compile(*swappedTask);
    const oxa::RefPtr<orvo::Texture> translucent = MakeTexture(orvo::Texture::TRANSPARENCY_BLENDED);
    // The alpha stays at 1, so the texture's transparency alone must cause the new compile.
    swappedEffect->m_texture.Set(translucent.Get());
    EXPECT_TRUE(MustRecompile(*swappedTask));
    const PassReader swapped = Bed().Compile(*swappedTask);
    ExpectBlend(swapped.Passes().at(0), orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD,
                orvo::OUTPUTBLENDARG_INVSRCALPHA);
}

TEST_F(PlainEffectsTest, ATexelCopyPointSamplesAndTakesTheTextureAsItIsUnderAWhiteEmittedColour)
{
    // A white emitted colour lights every vertex white: the texture's colour
    // is read as it is; at alpha 1 its alpha too.
    struct Case {
        const char* what;
        bool texelCopy;
        // Packed with red in the highest byte and alpha in the lowest: 0x808080FF is mid grey with
        // full alpha.
        uint32_t emitted;
        float alpha;
        orvo::_TEXTUREOP colorOp;
        orvo::_TEXTUREOP alphaOp;
    };
    // Multiplying by white changes nothing, so SELECTARG2, which picks the texture argument, gives
    // the same colour as MODULATE. Colour and alpha are decided apart: at alpha 0.9 the alpha must
    // still be multiplied, and under grey the colour must. Without texel copy both stay MODULATE,
    // even for white at alpha 1.
    const Case cases[] = {
        {"white, opaque", true, 0xFFFFFFFFu, 1.0f, orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREOP_SELECTARG2},
        {"white, translucent", true, 0xFFFFFFFFu, 0.9f, orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREOP_MODULATE},
        {"grey, opaque", true, 0x808080FFu, 1.0f, orvo::TEXTUREOP_MODULATE, orvo::TEXTUREOP_SELECTARG2},
        {"no texel copy", false, 0xFFFFFFFFu, 1.0f, orvo::TEXTUREOP_MODULATE, orvo::TEXTUREOP_MODULATE},
    };
    // Gives the filters in the order minify, magnify, mip, which is the order of the expected
    // lists.
    const auto filtersOf = [](const CommandStage* stage) {
        return std::vector<orvo::_TEXTUREFILTERTYPE>{stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MIN),
                                                     stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MAG),
                                                     stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MIP)};
    };
    // Keeps the filters of the case without texel copy for the comparison after the loop. It stays
    // empty if no such case is in the table, and then at(0) throws.
    std::vector<orvo::_TEXTUREFILTERTYPE> filtered;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> effect = Make<orvo_shader::Effect_1Tex_Modulate>();
        // The switch and the two material values are set before the compile, since the operations
        // are chosen there.
        effect->SetTexelCopy(test.texelCopy);
        effect->m_material.m_emitted.Set(oxa::ColorPacked(test.emitted));
        effect->m_material.m_alpha.Set(test.alpha);
        oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
        const PassReader reader = Bed().Compile(*task);
        const CommandStage* stage = reader.Passes().at(0).stages.at(0);
        EXPECT_EQ(stage->GetColorOp(), test.colorOp);
        EXPECT_EQ(stage->GetAlphaOp(), test.alphaOp);
        EXPECT_EQ(stage->GetColorArg(2), orvo::TEXTUREARGUMENT_TEXTURE);
        // Point sampling without mip levels reads single texels of the full-size image, so no
        // neighbouring texels are mixed in.
        if (test.texelCopy) {
            EXPECT_EQ(filtersOf(stage), (std::vector<orvo::_TEXTUREFILTERTYPE>{orvo::TEXTUREFILTERTYPE_POINT,
                                                                              orvo::TEXTUREFILTERTYPE_POINT,
                                                                              orvo::TEXTUREFILTERTYPE_NONE}));
        } else {
            filtered = filtersOf(stage);
        }
    }
    // Shows that point sampling comes from the texel copy and is not what a stage has anyway.
    EXPECT_NE(filtered.at(0), orvo::TEXTUREFILTERTYPE_POINT);

    // The emitted colour and the alpha decide the operations: a change of
    // either compiles the pass again.
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> effect = Make<orvo_shader::Effect_1Tex_Modulate>();
    effect->SetTexelCopy(true);
    effect->m_material.m_emitted.Set(oxa::ColorPacked(0xFFFFFFFFu));
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
    Bed().Compile(*task);
    // The recorded SELECTARG2 would leave out the grey, so the colour operation has to become
    // MODULATE.
    effect->m_material.m_emitted.Set(oxa::ColorPacked(0x808080FFu));
    EXPECT_TRUE(MustRecompile(*task));
    // This compile also takes in the grey, so that the next MustRecompile answers for the alpha
    // alone.
    EXPECT_EQ(Bed().Compile(*task).Passes().at(0).stages.at(0)->GetColorOp(), orvo::TEXTUREOP_MODULATE);
    // The alpha operation was still SELECTARG2, as alpha was 1 until now; at 0.5 the stage must
    // multiply.
    effect->m_material.m_alpha.Set(0.5f);
    EXPECT_TRUE(MustRecompile(*task));

    // The multi-texture effect's first stage likewise, where it modulates.
    for (const uint32_t emitted : {0xFFFFFFFFu, 0x808080FFu}) {
        SCOPED_TRACE(emitted);
        oxa::RefPtr<orvo_shader::EffectMultiTexture_1Texture> multi = Make<orvo_shader::EffectMultiTexture_1Texture>();
        multi->SetTexelCopy(true);
        // Names a set that the test primitive has, as its sets are 1 to 4.
        multi->m_texCoordIds[0].Set(1);
        multi->m_material.m_emitted.Set(oxa::ColorPacked(emitted));
        oxa::RefPtr<orvo::RenderTask> multiTask = Bed().MakeTask(multi.Get());
        const PassReader reader = Bed().Compile(*multiTask);
        const CommandStage* stage = reader.Passes().at(0).stages.at(0);
        const bool white = emitted == 0xFFFFFFFFu;
        // This effect has the texture as argument 1, where the one-texture effect has it as
        // argument 2. Taking the texel as it is therefore reads SELECTARG1 here and SELECTARG2
        // there.
        EXPECT_EQ(stage->GetColorOp(), white ? orvo::TEXTUREOP_SELECTARG1 : orvo::TEXTUREOP_MODULATE);
        EXPECT_EQ(stage->GetColorArg(1), orvo::TEXTUREARGUMENT_TEXTURE);
        // The same for both colours: the material's alpha was not changed, and the emitted colour
        // only decides the colour operation.
        EXPECT_EQ(stage->GetAlphaOp(), orvo::TEXTUREOP_SELECTARG1);
        EXPECT_EQ(filtersOf(stage), (std::vector<orvo::_TEXTUREFILTERTYPE>{orvo::TEXTUREFILTERTYPE_POINT,
                                                                          orvo::TEXTUREFILTERTYPE_POINT,
                                                                          orvo::TEXTUREFILTERTYPE_NONE}));
    }
}

TEST_F(PlainEffectsTest, CompiledInValuesCompileAgainAndBoundValuesUpdateTheRecordedPass)
{
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> effect = Make<orvo_shader::Effect_1Tex_Modulate>();
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
    const PassReader reader = Bed().Compile(*task);
    // A copy of the pass, but its stages and vertex shader are pointers to the recorded commands.
    // Later updates to those commands can thus be seen through it without another compile.
    const RecordedPass pass = reader.Passes().at(0);

    // Bound: the recorded commands follow, nothing compiles again.
    const oxa::RefPtr<orvo::Texture> texture = MakeTexture(orvo::Texture::TRANSPARENCY_NONE);
    effect->m_texture.Set(texture.Get());
    effect->m_material.m_alpha.Set(0.25f);
    effect->m_material.m_diffuse.Set(0x80402010u);
    EXPECT_FALSE(MustRecompile(*task));
    EXPECT_EQ(pass.stages[0]->GetTexture(), texture.Get());
    // The material's alpha comes from the alpha parameter and not from the diffuse colour, whose
    // lowest byte, 0x10, would give 16 / 255, about 0.06.
    EXPECT_FLOAT_EQ(pass.vertex->GetMaterial(orvo_api::CommandVertexShader::MATERIAL_DIFFUSE).a, 0.25f);
    // The highest byte of 0x80402010 is red: 0x80 is 128, and 128 / 255 is about 0.5.
    EXPECT_FLOAT_EQ(pass.vertex->GetMaterial(orvo_api::CommandVertexShader::MATERIAL_DIFFUSE).r, 128.0f / 255.0f);

    // Compiled in: each one makes the task compile again.
    struct Change {
        const char* what;
        // Runs later, inside the loop, so the lambdas below hold the effect by reference and must
        // not outlive it.
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"source factor", [&] { effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE); }},
        {"operation", [&] { effect->m_blendOp.Set(orvo::OUTPUTBLENDOP_MAX); }},
        {"destination factor", [&] { effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ONE); }},
        {"coordinate id", [&] { effect->m_texCoordId.Set(2); }},
        {"address U", [&] { effect->m_addressU.Set(orvo::TEXTUREADDRESSMODE_CLAMP); }},
        {"address V", [&] { effect->m_addressV.Set(orvo::TEXTUREADDRESSMODE_CLAMP); }},
    };
    // The changes add up: none is undone, so after the last turn the effect carries all six.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Takes in the change of the turn before. Without it the task would still be due for a
        // compile, and the next change would prove nothing.
        Bed().Compile(*task);
        // Makes sure of the clean starting point, so that the true answer below belongs to this
        // one change.
        ASSERT_FALSE(MustRecompile(*task));
        change.apply();
        EXPECT_TRUE(MustRecompile(*task));
    }
    // Takes in the last change and shows the new values in the pass: id 2 is second in the
    // primitive's sets, so the index is 1.
    const PassReader again = Bed().Compile(*task);
    EXPECT_EQ(again.Passes().at(0).stages.at(0)->GetTexCoordIndex(), 1u);
    ExpectBlend(again.Passes().at(0), orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_MAX, orvo::OUTPUTBLENDARG_ONE);
}

TEST_F(PlainEffectsTest, AMissingCoordinateSetDrawsTheDefaultEffectUntilTheIdNamesOne)
{
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> effect = Make<orvo_shader::Effect_1Tex_Modulate>();
    TestPrimitive* primitive = nullptr;
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get(), &primitive);
    // The effect still asks for set 1, its default, and this primitive only offers set 0. The list
    // is replaced before the compile, which is when the id is looked up.
    primitive->m_texCoordIds = {0};
    {
        // Lives until the end of the block, so it covers the fallback compile and not the
        // successful one further down.
        const oxa::test::DebuggerCapture quiet;
        EXPECT_TRUE(DrawsTheDefaultEffect(Bed().Compile(*task)));
        // The fallback is a matter of what was recorded: the task keeps the effect it was given.
        EXPECT_EQ(task->GetEffect(), effect.Get());
    }
    // The fallback compiled nothing of the effect in, so the id is not
    // critical for this task: the next task over such a primitive draws it.
    effect->m_texCoordId.Set(0);
    oxa::RefPtr<orvo::RenderTask> next = Bed().MakeTask(effect.Get(), &primitive);
    // The new task comes with a primitive of its own, so the list must be replaced again. Id 0 now
    // names the one set there is.
    primitive->m_texCoordIds = {0};
    const PassReader reader = Bed().Compile(*next);
    EXPECT_FALSE(DrawsTheDefaultEffect(reader));
    // MODULATE shows that the effect's own stage was recorded, and not merely something other than
    // the default effect.
    EXPECT_EQ(reader.Passes().at(0).stages.at(0)->GetColorOp(), orvo::TEXTUREOP_MODULATE);
}

TEST_F(PlainEffectsTest, EveryTechniqueButTheFirstAsksForTheDefaultEffectAndRecordsNothing)
{
    oxa::RefPtr<orvo_shader::Effect_0Tex> plain = Make<orvo_shader::Effect_0Tex>();
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> textured = Make<orvo_shader::Effect_1Tex_Modulate>();
    oxa::RefPtr<orvo_shader::EffectFrontToBackTransparence> frontToBack =
        Make<orvo_shader::EffectFrontToBackTransparence>();
    // The casts give the braced list one element type. The pointers are borrowed from the three
    // RefPtrs, which hold the effects beyond the loop.
    for (orvo::Effect* effect : {static_cast<orvo::Effect*>(plain.Get()), static_cast<orvo::Effect*>(textured.Get()),
                           static_cast<orvo::Effect*>(frontToBack.Get())}) {
        oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect);
        const PassReader reader = Bed().Compile(*task);
        // Taken after the normal compile has recorded the first technique, so the comparison at
        // the end of the loop counts only what the direct calls added.
        const std::size_t recorded = reader.CommandCount();
        // DefineEffect is called directly with the techniques after 0. RESULT_USE_DEFAULT must
        // come back before anything is recorded, or the task would be left with part of a pass.
        for (uint32_t technique : {1u, 2u})
            EXPECT_EQ(effect->DefineEffect(task.Get(), technique), orvo::Effect::RESULT_USE_DEFAULT);
        EXPECT_EQ(reader.CommandCount(), recorded);
    }
}

TEST_F(PlainEffectsTest, WithNoStageLeftTheNoTexturePassRecordsNoStage)
{
    // Set before the compile, so the effect finds no stage free when it records its pass.
    Bed().SetMaxStages(0);
    oxa::RefPtr<orvo_shader::Effect_0Tex> effect = Make<orvo_shader::Effect_0Tex>();
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
    const std::vector<RecordedPass> passes = Bed().Compile(*task).Passes();
    // The pass itself must still be there: running out of stages drops the stage, not the drawing,
    // and does not lead to a second pass.
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_TRUE(passes[0].stages.empty());
}

TEST_F(PlainEffectsTest, FrontToBackLaysDownDepthWithoutColourThenDrawsTheLitFrontLayer)
{
    oxa::RefPtr<orvo_shader::EffectFrontToBackTransparence> effect =
        Make<orvo_shader::EffectFrontToBackTransparence>();
    const oxa::RefPtr<orvo::Texture> texture = MakeTexture(orvo::Texture::TRANSPARENCY_BLENDED);
    effect->m_texture.Set(texture.Get());
    // Differs from the default WRAP, so the loop over the passes can tell that both took the
    // parameter.
    effect->m_addressV.Set(orvo::TEXTUREADDRESSMODE_MIRROR);
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
    const PassReader reader = Bed().Compile(*task, TwoLights());

    // Pins the full sequence of commands, including their order across the two passes, which the
    // checks on single passes below do not cover.
    EXPECT_EQ(reader.Kinds(), "PVSRPPVSLLRP");
    const std::vector<RecordedPass> passes = reader.Passes();
    ASSERT_EQ(passes.size(), 2u);
    // The compile was given two lights, yet the depth pass takes none of them: they belong to the
    // second pass alone.
    EXPECT_TRUE(passes[0].lights.empty());
    EXPECT_EQ(passes[1].lights.size(), 2u);
    // Apart from the lights, both passes must match in blend, texture and addressing, so a change
    // to one pass's stage has to be made in the other too.
    for (const RecordedPass& pass : passes) {
        ExpectBlend(pass, orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA);
        ASSERT_EQ(pass.stages.size(), 1u);
        EXPECT_EQ(pass.stages[0]->GetColorOp(), orvo::TEXTUREOP_MODULATE);
        EXPECT_EQ(pass.stages[0]->GetTexture(), texture.Get());
        EXPECT_EQ(pass.stages[0]->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_V), orvo::TEXTUREADDRESSMODE_MIRROR);
        EXPECT_EQ(pass.stages[0]->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_W), orvo::TEXTUREADDRESSMODE_CLAMP);
    }
    // Every mask pushed is popped: the mask in force before comes back.
    EXPECT_EQ(reader.StateChanges(Bed().GetDevice()),
              (Calls{"StatePush 9 0", "StatePop 9", "StatePush 9 4294967295", "StatePop 9"}));

    // Its blend is fixed; the coordinate id and address modes are compiled in.
    effect->m_material.m_alpha.Set(0.5f);
    // The pass blends by alpha from the start, so a partial alpha asks for no other blend and is
    // only bound. In the one-texture effect's unblended pass the same change compiles again.
    EXPECT_FALSE(MustRecompile(*task));
    effect->m_texCoordId.Set(2);
    EXPECT_TRUE(MustRecompile(*task));
}

TEST_F(PlainEffectsTest, FrontToBackIsSemiTransparentForATranslucentTextureOrAPartialAlpha)
{
    oxa::RefPtr<orvo_shader::EffectFrontToBackTransparence> effect =
        Make<orvo_shader::EffectFrontToBackTransparence>();
    // No compile is needed in this test: the transparency is worked out from the parameters as
    // they stand at the call.
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
    // Unset, the texture is the default one, whose alpha blends.
    EXPECT_TRUE(effect->IsSemiTransparent(task.Get()));
    // Alpha-tested texels count as opaque for this question, although the one-texture effect still
    // keeps its alpha blend for them.
    const oxa::RefPtr<orvo::Texture> opaque = MakeTexture(orvo::Texture::TRANSPARENCY_BINARY);
    effect->m_texture.Set(opaque.Get());
    EXPECT_FALSE(effect->IsSemiTransparent(task.Get()));
    // The answer is the same without a task, as it comes from the texture and the alpha.
    EXPECT_FALSE(effect->IsSemiTransparent(nullptr));
    // Either condition is enough by itself: the texture is still the alpha-tested one, and the
    // alpha of 0.5 alone turns the answer to true.
    effect->m_material.m_alpha.Set(0.5f);
    EXPECT_TRUE(effect->IsSemiTransparent(task.Get()));
}

} // namespace
} // namespace orvo_shader_test
