// The fixed-pipe and multi-texture effects compiled over the recording back
// end: one lit pass per pass with its own material, constant colour, stages
// and blend; every stage setting as recorded; stages past the device's
// limit; missing coordinate sets; which changes compile again and which
// update the recorded commands; transparency and other techniques.

#include "BuiltInEffectFixture.h"
#include "RecordedPassChecks.h"

#include <orvo_shaderlib/EffectFixedPipe.h>
#include <orvo_shaderlib/EffectMultiTexture.h>

#include <orvo/Light.h>

#include <test_support/DebuggerCapture.h>

#include <functional>
#include <vector>

namespace orvo_shader_test {
namespace {

using orvo_api::CommandStage;
using orvo_api::CommandVertexShader;
using orvo_shader::EffectFixedPipe_1Pass_1Stage;
using orvo_shader::EffectFixedPipe_1Pass_3Stage;
using orvo_shader::EffectFixedPipe_2Pass_2Stage;
using orvo_shader::EffectMultiTexture_2Texture;
using orvo_shader::EffectMultiTexture_4Texture;

// Checks what two families of effects record when compiled without a real device. Each test sets
// parameters on an effect, wraps it in a render task, compiles it through Bed() and reads the
// recorded commands back as passes with their stages, lights and vertex shader. Parameter arrays
// of the multi-pass effects are flat, so stage s of pass p in a two-stage effect is element p * 2
// + s. Settings copied at compile time need another compile to show, while bound ones show through
// the commands already recorded.
class FixedPipeRecordingTest : public BuiltInEffectFixture {
protected:
    // The chains' sets count from 0: a primitive carrying sets 0 to 3.
    oxa::RefPtr<orvo::RenderTask> MakeChainTask(orvo::Effect* effect)
    {
        // MakeTask fills this pointer through its out-parameter, so the primitive's set list can
        // be replaced before the caller compiles the task.
        TestPrimitive* primitive = nullptr;
        oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect, &primitive);
        // Set n is found at array n here, unlike the plain MakeTask primitive, whose sets start at
        // 1.
        primitive->m_texCoordIds = {0, 1, 2, 3};
        return task;
    }
};

// Gives neighbouring elements different values wherever it can, so a stage or pass that read the
// wrong element of a flat array would show a wrong value rather than a matching one.
TEST_F(FixedPipeRecordingTest, EachPassIsLitByEveryLightWithItsOwnMaterialColourStagesAndBlend)
{
    oxa::RefPtr<EffectFixedPipe_2Pass_2Stage> effect = Make<EffectFixedPipe_2Pass_2Stage>();
    const oxa::RefPtr<orvo::Texture> textures[4] = {
        MakeTexture(orvo::Texture::TRANSPARENCY_NONE), MakeTexture(orvo::Texture::TRANSPARENCY_NONE),
        MakeTexture(orvo::Texture::TRANSPARENCY_NONE), MakeTexture(orvo::Texture::TRANSPARENCY_NONE)};
    // The sets run backwards against the elements: elements 0 to 3 name sets 4, 3, 2 and 1. On a
    // primitive carrying sets 1 to 4 that gives arrays 3, 2, 1 and 0, so an index taken from the
    // stage number instead of the parameter cannot pass.
    for (uint32_t i = 0; i < 4; ++i) {
        effect->m_textures[i].Set(textures[i].Get());
        effect->m_texCoordIds[i].Set(static_cast<int32_t>(4 - i));
    }
    // Only the second pass gets a new diffuse colour. The first must still read back as opaque
    // white, which shows that the passes do not share a material.
    effect->m_materials[1].m_diffuse.Set(0x102030FFu);
    effect->m_constantColors[0].Set(0x11223344u);
    effect->m_constantColors[1].Set(0x55667788u);
    // The operation of pass 0 is left alone on purpose: the later check expects ADD there, which
    // covers the default beside the MAX set for pass 1.
    effect->m_blendSrc[0].Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_blendDst[0].Set(orvo::OUTPUTBLENDARG_ZERO);
    effect->m_blendSrc[1].Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_blendOp[1].Set(orvo::OUTPUTBLENDOP_MAX);
    effect->m_blendDst[1].Set(orvo::OUTPUTBLENDARG_ONE);
    oxa::Matrix44 shift = oxa::Matrix44::Identity;
    // One entry off the diagonal is enough to tell this matrix from the identity that the other
    // stages keep.
    shift.m[12] = 0.5f;
    effect->m_texCoordMatrices[3].Set(shift);

    // Pass 1, stage 1 (element 3): every setting away from its default.
    const uint32_t i = 3;
    effect->m_colorArg1[i].Set(orvo::TEXTUREARGUMENT_TEXTURE);
    effect->m_colorArg2[i].Set(orvo::TEXTUREARGUMENT_CURRENT);
    effect->m_colorArg3[i].Set(orvo::TEXTUREARGUMENT_STAGECONSTANT);
    // LERP takes three arguments, so the third colour argument matters here and not only the first
    // two.
    effect->m_colorOps[i].Set(orvo::TEXTUREOP_LERP);
    // The modifiers differ between neighbouring arguments: complement on 1 and 3, alpha replicate
    // on 2. Swapped arguments or swapped modifier bits would therefore both be noticed.
    effect->m_colorArg1Complement[i].Set(true);
    effect->m_colorArg2AlphaReplicate[i].Set(true);
    effect->m_colorArg3Complement[i].Set(true);
    effect->m_alphaArg1[i].Set(orvo::TEXTUREARGUMENT_CONSTANT);
    effect->m_alphaArg2[i].Set(orvo::TEXTUREARGUMENT_CURRENT);
    effect->m_alphaArg3[i].Set(orvo::TEXTUREARGUMENT_SPECULAR);
    effect->m_alphaOps[i].Set(orvo::TEXTUREOP_ADD);
    effect->m_alphaArg1AlphaReplicate[i].Set(true);
    effect->m_alphaArg3Complement[i].Set(true);
    effect->m_resultArgs[i].Set(orvo::TEXTUREARGUMENT_TEMP);
    effect->m_resultArgComplement[i].Set(true);
    effect->m_stageConstantColors[i].Set(0x80402010u);
    effect->m_texCoordModes[i].Set(orvo::TEXCOORDMODE_CAMERASPACENORMAL);
    effect->m_texCoordProjected[i].Set(true);
    // Each axis gets its own mode, and the three filters below likewise, so a setting recorded for
    // the wrong axis or filter slot fails.
    effect->m_addressU[i].Set(orvo::TEXTUREADDRESSMODE_MIRROR);
    effect->m_addressV[i].Set(orvo::TEXTUREADDRESSMODE_CLAMP);
    effect->m_addressW[i].Set(orvo::TEXTUREADDRESSMODE_BORDER);
    effect->m_minFilters[i].Set(orvo::TEXTUREFILTERTYPE_POINT);
    effect->m_magFilters[i].Set(orvo::TEXTUREFILTERTYPE_ANISOTROPIC);
    effect->m_mipFilters[i].Set(orvo::TEXTUREFILTERTYPE_LINEAR);
    effect->m_bumpEnvMatrices[i].Set(0.5f, 0.25f, -0.25f, 0.5f);
    effect->m_bumpLuminanceScales[i].Set(2.0f);
    effect->m_bumpLuminanceOffsets[i].Set(-1.0f);

    // Uses the plain task rather than MakeChainTask, because the set numbers chosen above rely on
    // a primitive that carries sets 1 to 4.
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
    const std::vector<RecordedPass> passes = Bed().Compile(*task, TwoLights()).Passes();
    // An ASSERT leaves the test at once, which keeps the indexing below inside the vector when the
    // pass count is wrong. The stage count is guarded in the same way.
    ASSERT_EQ(passes.size(), 2u);
    for (uint32_t p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        ASSERT_EQ(passes[p].stages.size(), 2u);
        // Both lights must appear in each pass: they are recorded again for pass 1 and not only
        // ahead of pass 0.
        EXPECT_EQ(passes[p].lights.size(), 2u);
        ASSERT_NE(passes[p].vertex, nullptr);
        for (uint32_t s = 0; s < 2; ++s) {
            // Traced for p = 1, s = 0: element 2 holds the third texture and names set 2, so the
            // expected array is 3 - 2 = 1.
            EXPECT_EQ(passes[p].stages[s]->GetTexture(), textures[p * 2 + s].Get());
            // The primitive's sets are 1 to 4: set n is array n - 1.
            EXPECT_EQ(passes[p].stages[s]->GetTexCoordIndex(), 3u - (p * 2 + s));
            // This covers pass 1, stage 1 as well, although its coordinates are generated: the
            // stage still records a two-component type and its array index.
            EXPECT_EQ(passes[p].stages[s]->GetTexCoordType(), orvo::TEXCOORDTYPE_COUNT2);
        }
    }
    ExpectBlend(passes[0], orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);
    ExpectBlend(passes[1], orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_MAX, orvo::OUTPUTBLENDARG_ONE);
    EXPECT_EQ(passes[0].vertex->GetConstantColor().GetValue(), 0x11223344u);
    EXPECT_EQ(passes[1].vertex->GetConstantColor().GetValue(), 0x55667788u);
    EXPECT_EQ(passes[0].vertex->GetMaterialColor(CommandVertexShader::MATERIAL_DIFFUSE).GetValue(), 0xFFFFFFFFu);
    EXPECT_EQ(passes[1].vertex->GetMaterialColor(CommandVertexShader::MATERIAL_DIFFUSE).GetValue(), 0x102030FFu);
    // Element 3 is stage 1 of pass 1, so the matrix belongs in slot 1 of that pass's vertex
    // shader. Slot 1 of pass 0 belongs to element 1, which was never set.
    EXPECT_EQ(passes[1].vertex->GetTexCoordMatrix(1), shift);
    EXPECT_EQ(passes[0].vertex->GetTexCoordMatrix(1), oxa::Matrix44::Identity);

    // The untouched stages keep the defaults: modulate(diffuse, texture).
    const CommandStage* plain = passes[0].stages[0];
    EXPECT_EQ(plain->GetColorOp(), orvo::TEXTUREOP_MODULATE);
    EXPECT_EQ(plain->GetColorArg(1), orvo::TEXTUREARGUMENT_DIFFUSE);
    EXPECT_EQ(plain->GetColorArg(2), orvo::TEXTUREARGUMENT_TEXTURE);
    EXPECT_EQ(plain->GetTexCoordMode(), orvo::TEXCOORDMODE_PASSTHRU);
    EXPECT_EQ(plain->GetTextureFilterType(orvo::TEXTURE_FILTER_MIN), orvo::TEXTUREFILTERTYPE_LINEAR);
    // Minification defaults to linear while the mip filter defaults to point, so the filter slots
    // do not share one default.
    EXPECT_EQ(plain->GetTextureFilterType(orvo::TEXTURE_FILTER_MIP), orvo::TEXTUREFILTERTYPE_POINT);
    EXPECT_EQ(plain->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_W), orvo::TEXTUREADDRESSMODE_WRAP);

    // Pass 1, stage 1 is element 1 * 2 + 1 = 3, the one whose settings were all changed above.
    const CommandStage* stage = passes[1].stages[1];
    EXPECT_EQ(stage->GetColorOp(), orvo::TEXTUREOP_LERP);
    EXPECT_EQ(stage->GetColorArg(1), orvo::TEXTUREARGUMENT_TEXTURE);
    EXPECT_EQ(stage->GetColorArg(2), orvo::TEXTUREARGUMENT_CURRENT);
    // The third argument is recorded under index 0, not 3. The same holds for the modifiers and
    // for the alpha arguments, so m_colorArg3 and m_alphaArg3 are read back through index 0.
    EXPECT_EQ(stage->GetColorArg(0), orvo::TEXTUREARGUMENT_STAGECONSTANT);
    EXPECT_EQ(stage->GetColorArgModifiers(1), CommandStage::MODIFIER_COMPLEMENT);
    EXPECT_EQ(stage->GetColorArgModifiers(2), CommandStage::MODIFIER_ALPHAREPLICATE);
    EXPECT_EQ(stage->GetColorArgModifiers(0), CommandStage::MODIFIER_COMPLEMENT);
    EXPECT_EQ(stage->GetAlphaOp(), orvo::TEXTUREOP_ADD);
    EXPECT_EQ(stage->GetAlphaArg(1), orvo::TEXTUREARGUMENT_CONSTANT);
    EXPECT_EQ(stage->GetAlphaArg(2), orvo::TEXTUREARGUMENT_CURRENT);
    EXPECT_EQ(stage->GetAlphaArg(0), orvo::TEXTUREARGUMENT_SPECULAR);
    EXPECT_EQ(stage->GetAlphaArgModifiers(1), CommandStage::MODIFIER_ALPHAREPLICATE);
    EXPECT_EQ(stage->GetAlphaArgModifiers(0), CommandStage::MODIFIER_COMPLEMENT);
    EXPECT_EQ(stage->GetResultArg(), orvo::TEXTUREARGUMENT_TEMP);
    EXPECT_EQ(stage->GetResultArgModifiers(), CommandStage::MODIFIER_COMPLEMENT);
    EXPECT_EQ(stage->GetConstantColor().GetValue(), 0x80402010u);
    EXPECT_EQ(stage->GetTexCoordMode(), orvo::TEXCOORDMODE_CAMERASPACENORMAL);
    EXPECT_EQ(stage->GetTexCoordType(), orvo::TEXCOORDTYPE_COUNT2);
    EXPECT_TRUE(stage->IsTexCoordProjected());
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_U), orvo::TEXTUREADDRESSMODE_MIRROR);
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_V), orvo::TEXTUREADDRESSMODE_CLAMP);
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_W), orvo::TEXTUREADDRESSMODE_BORDER);
    EXPECT_EQ(stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MIN), orvo::TEXTUREFILTERTYPE_POINT);
    EXPECT_EQ(stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MAG), orvo::TEXTUREFILTERTYPE_ANISOTROPIC);
    EXPECT_EQ(stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MIP), orvo::TEXTUREFILTERTYPE_LINEAR);
    EXPECT_EQ(stage->GetBumpEnvMat(), oxa::Matrix22(0.5f, 0.25f, -0.25f, 0.5f));
    EXPECT_EQ(stage->GetBumpLuminanceScale(), 2.0f);
    EXPECT_EQ(stage->GetBumpLuminanceOffset(), -1.0f);
}

TEST_F(FixedPipeRecordingTest, StagesPastTheDeviceLimitAreLeftOutWithoutError)
{
    // The limit has to be set before compiling, since the stages are dropped while the commands
    // are recorded.
    Bed().SetMaxStages(2);
    oxa::RefPtr<EffectFixedPipe_1Pass_3Stage> fixed = Make<EffectFixedPipe_1Pass_3Stage>();
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(fixed.Get());
    std::vector<RecordedPass> passes = Bed().Compile(*task).Passes();
    ASSERT_EQ(passes.size(), 1u);
    // Of the three stages only the first two are recorded. The third is cut off without failing
    // the technique, so the default effect is not drawn in its place.
    EXPECT_EQ(passes[0].stages.size(), 2u);
    EXPECT_FALSE(DrawsTheDefaultEffect(Bed().Compile(*task)));

    oxa::RefPtr<EffectMultiTexture_4Texture> chain = Make<EffectMultiTexture_4Texture>();
    oxa::RefPtr<orvo::RenderTask> chainTask = MakeChainTask(chain.Get());
    passes = Bed().Compile(*chainTask).Passes();
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 2u);
    // The last stage that fits is still an ordinary chain stage: its second argument is the result
    // of the stage before it, just as it would be without the limit.
    EXPECT_EQ(passes[0].stages[1]->GetColorArg(2), orvo::TEXTUREARGUMENT_CURRENT);
}

// A stage that reads its coordinates from the vertices needs the named set to exist on the
// primitive. A stage whose coordinates are generated does not read that set, so a missing one must
// not reject the effect.
TEST_F(FixedPipeRecordingTest, AMissingSetFallsBackForVertexCoordinatesButNotForGeneratedOnes)
{
    oxa::RefPtr<EffectFixedPipe_1Pass_1Stage> effect = Make<EffectFixedPipe_1Pass_1Stage>();
    // The plain task's primitive carries sets 1 to 4, so 9 names a set that it lacks.
    effect->m_texCoordIds[0].Set(9);
    {
        oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
        // The capture lives only for the block whose compile is expected to fall back. The
        // compiles expected to succeed run without it.
        const oxa::test::DebuggerCapture quiet;
        EXPECT_TRUE(DrawsTheDefaultEffect(Bed().Compile(*task)));
    }
    // The set stays at 9. Only the coordinate source changes, so this alone explains why the same
    // effect now compiles.
    effect->m_texCoordModes[0].Set(orvo::TEXCOORDMODE_CAMERASPACEPOSITION);
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
    const PassReader reader = Bed().Compile(*task);
    EXPECT_FALSE(DrawsTheDefaultEffect(reader));
    EXPECT_EQ(reader.Passes().at(0).stages.at(0)->GetTexCoordMode(), orvo::TEXCOORDMODE_CAMERASPACEPOSITION);

    // The chain's set is declared 0 to 3 but not clamped: a plain stage
    // naming a set the primitive lacks falls back, a projected one does not.
    oxa::RefPtr<EffectMultiTexture_2Texture> chain = Make<EffectMultiTexture_2Texture>();
    chain->m_texCoordIds[1].Set(9);
    {
        oxa::RefPtr<orvo::RenderTask> chainTask = MakeChainTask(chain.Get());
        const oxa::test::DebuggerCapture quiet;
        EXPECT_TRUE(DrawsTheDefaultEffect(Bed().Compile(*chainTask)));
    }
    // Projection switches the stage to coordinates generated from the camera-space position, so
    // set 9 is no longer looked up and the chain compiles.
    chain->m_projected[1].Set(true);
    oxa::RefPtr<orvo::RenderTask> chainTask = MakeChainTask(chain.Get());
    EXPECT_FALSE(DrawsTheDefaultEffect(Bed().Compile(*chainTask)));
}

// Settings fall into two groups. Those copied into the commands mark the task for another compile,
// while those bound to the commands reach them without one.
TEST_F(FixedPipeRecordingTest, CopiedSettingsCompileAgainAndBoundOnesUpdateTheRecordedStage)
{
    oxa::RefPtr<EffectFixedPipe_2Pass_2Stage> effect = Make<EffectFixedPipe_2Pass_2Stage>();
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
    // Pairs a label for the failure trace with the one setter call under test.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The lambdas capture the effect by reference, so they may run only while this test's local is
    // alive. Their indices are spread over elements 0 to 3, so both passes and both stages are
    // covered.
    const std::vector<Change> critical = {
        {"colour operation", [&] { effect->m_colorOps[3].Set(orvo::TEXTUREOP_ADD); }},
        {"alpha argument", [&] { effect->m_alphaArg2[2].Set(orvo::TEXTUREARGUMENT_CURRENT); }},
        {"complement", [&] { effect->m_colorArg1Complement[1].Set(true); }},
        {"result argument", [&] { effect->m_resultArgs[0].Set(orvo::TEXTUREARGUMENT_TEMP); }},
        {"coordinate mode", [&] { effect->m_texCoordModes[1].Set(orvo::TEXCOORDMODE_SPHEREMAP); }},
        {"projection", [&] { effect->m_texCoordProjected[2].Set(true); }},
        {"coordinate set", [&] { effect->m_texCoordIds[3].Set(2); }},
        {"address W", [&] { effect->m_addressW[0].Set(orvo::TEXTUREADDRESSMODE_MIRROR); }},
        {"filter", [&] { effect->m_mipFilters[3].Set(orvo::TEXTUREFILTERTYPE_NONE); }},
        {"blend of the last pass", [&] { effect->m_blendDst[1].Set(orvo::OUTPUTBLENDARG_ONE); }},
    };
    for (const Change& change : critical) {
        SCOPED_TRACE(change.what);
        // Compiling at the top of each round clears the mark left by the previous change, so a
        // true result below can only come from this one. The changes are not undone and pile up on
        // the effect.
        Bed().Compile(*task);
        // Without this check a task that always asks for another compile would pass every row.
        ASSERT_FALSE(MustRecompile(*task));
        change.apply();
        EXPECT_TRUE(MustRecompile(*task));
    }

    // This compile takes in the last critical change, so the task is up to date before the bound
    // settings are touched.
    const PassReader reader = Bed().Compile(*task);
    const oxa::RefPtr<orvo::Texture> texture = MakeTexture(orvo::Texture::TRANSPARENCY_NONE);
    effect->m_textures[3].Set(texture.Get());
    effect->m_stageConstantColors[3].Set(0x01020304u);
    effect->m_bumpLuminanceScales[3].Set(4.0f);
    // Constant colours count per pass and not per stage, so index 1 belongs to the second pass,
    // the same pass that holds stage element 3.
    effect->m_constantColors[1].Set(0xA0B0C0D0u);
    EXPECT_FALSE(MustRecompile(*task));
    // The passes are read after the changes with no compile in between, so the new values must
    // have reached the commands that were already recorded.
    const std::vector<RecordedPass> passes = reader.Passes();
    const CommandStage* stage = passes.at(1).stages.at(1);
    EXPECT_EQ(stage->GetTexture(), texture.Get());
    EXPECT_EQ(stage->GetConstantColor().GetValue(), 0x01020304u);
    EXPECT_EQ(stage->GetBumpLuminanceScale(), 4.0f);
    EXPECT_EQ(passes[1].vertex->GetConstantColor().GetValue(), 0xA0B0C0D0u);
}

TEST_F(FixedPipeRecordingTest, ChainStagesTakeTheTextureThenThePreviousResultWithWClamped)
{
    oxa::RefPtr<EffectMultiTexture_2Texture> chain = Make<EffectMultiTexture_2Texture>();
    const oxa::RefPtr<orvo::Texture> first = MakeTexture(orvo::Texture::TRANSPARENCY_NONE);
    chain->m_textures[0].Set(first.Get());
    chain->m_texCoordIds[0].Set(2);
    chain->m_addressU[0].Set(orvo::TEXTUREADDRESSMODE_MIRROR);
    chain->m_addressV[1].Set(orvo::TEXTUREADDRESSMODE_BORDER);
    // Only the colour operation changes. The alpha operation of the same stage must stay at
    // MODULATE, which shows that the two are kept apart.
    chain->m_colorOps[1].Set(orvo::TEXTUREOP_SELECTARG2);
    chain->m_texCoordIds[1].Set(1);
    chain->m_projected[1].Set(true);
    chain->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    chain->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
    oxa::RefPtr<orvo::RenderTask> task = MakeChainTask(chain.Get());
    const std::vector<RecordedPass> passes = Bed().Compile(*task, TwoLights()).Passes();
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 2u);
    EXPECT_EQ(passes[0].lights.size(), 2u);
    ExpectBlend(passes[0], orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);

    const CommandStage* s0 = passes[0].stages[0];
    EXPECT_EQ(s0->GetColorOp(), orvo::TEXTUREOP_MODULATE);
    EXPECT_EQ(s0->GetAlphaOp(), orvo::TEXTUREOP_MODULATE);
    // Index 0 is the third argument. Having no earlier stage, stage 0 takes the diffuse colour
    // where stage 1 takes CURRENT, and its colour and alpha arguments are alike.
    for (const auto& [arg, value] : {std::pair{1u, orvo::TEXTUREARGUMENT_TEXTURE}, std::pair{2u, orvo::TEXTUREARGUMENT_DIFFUSE},
                                     std::pair{0u, orvo::TEXTUREARGUMENT_DIFFUSE}}) {
        EXPECT_EQ(s0->GetColorArg(arg), value);
        EXPECT_EQ(s0->GetAlphaArg(arg), value);
    }
    EXPECT_EQ(s0->GetTexture(), first.Get());
    // The chain's primitive carries sets 0 to 3, so set 2 is array 2 with no shift.
    EXPECT_EQ(s0->GetTexCoordIndex(), 2u);
    EXPECT_EQ(s0->GetTexCoordMode(), orvo::TEXCOORDMODE_PASSTHRU);
    EXPECT_EQ(s0->GetTexCoordType(), orvo::TEXCOORDTYPE_COUNT2);
    EXPECT_FALSE(s0->IsTexCoordProjected());
    EXPECT_EQ(s0->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_U), orvo::TEXTUREADDRESSMODE_MIRROR);
    // The test sets modes for U and V only, and W comes out as CLAMP on both stages rather than
    // following either of them.
    EXPECT_EQ(s0->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_W), orvo::TEXTUREADDRESSMODE_CLAMP);

    const CommandStage* s1 = passes[0].stages[1];
    EXPECT_EQ(s1->GetColorOp(), orvo::TEXTUREOP_SELECTARG2);
    EXPECT_EQ(s1->GetColorArg(2), orvo::TEXTUREARGUMENT_CURRENT);
    EXPECT_EQ(s1->GetAlphaOp(), orvo::TEXTUREOP_MODULATE);
    EXPECT_EQ(s1->GetAlphaArg(2), orvo::TEXTUREARGUMENT_CURRENT);
    // Setting m_projected changes three recorded values together: the coordinate source, the
    // component count, which rises from 2 to 4, and the projected flag.
    EXPECT_EQ(s1->GetTexCoordMode(), orvo::TEXCOORDMODE_CAMERASPACEPOSITION);
    EXPECT_EQ(s1->GetTexCoordType(), orvo::TEXCOORDTYPE_COUNT4);
    EXPECT_TRUE(s1->IsTexCoordProjected());
    EXPECT_EQ(s1->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_V), orvo::TEXTUREADDRESSMODE_BORDER);
    EXPECT_EQ(s1->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_W), orvo::TEXTUREADDRESSMODE_CLAMP);
}

// Projection alters how a stage gets its coordinates, so each switch must ask for another compile,
// and switching off must bring the unprojected stage back.
TEST_F(FixedPipeRecordingTest, TurningAChainStageProjectionOnOrOffCompilesAgain)
{
    oxa::RefPtr<EffectMultiTexture_2Texture> chain = Make<EffectMultiTexture_2Texture>();
    oxa::RefPtr<orvo::RenderTask> task = MakeChainTask(chain.Get());
    Bed().Compile(*task);
    ASSERT_FALSE(MustRecompile(*task));
    chain->m_projected[1].Set(true);
    ASSERT_TRUE(MustRecompile(*task));
    EXPECT_TRUE(Bed().Compile(*task).Passes().at(0).stages.at(1)->IsTexCoordProjected());
    chain->m_projected[1].Set(false);
    ASSERT_TRUE(MustRecompile(*task));
    EXPECT_FALSE(Bed().Compile(*task).Passes().at(0).stages.at(1)->IsTexCoordProjected());

    // The operations and the blend compile again; the texture and matrix are
    // bound.
    chain->m_colorOps[0].Set(orvo::TEXTUREOP_ADD);
    EXPECT_TRUE(MustRecompile(*task));
    // Clears the mark left by the colour operation, so the next check speaks for the blend
    // operation alone.
    Bed().Compile(*task);
    chain->m_blendOp.Set(orvo::OUTPUTBLENDOP_MIN);
    EXPECT_TRUE(MustRecompile(*task));
    const PassReader reader = Bed().Compile(*task);
    const oxa::RefPtr<orvo::Texture> texture = MakeTexture(orvo::Texture::TRANSPARENCY_NONE);
    chain->m_textures[1].Set(texture.Get());
    oxa::Matrix44 shift = oxa::Matrix44::Identity;
    shift.m[13] = 0.25f;
    chain->m_texCoordMatrices[1].Set(shift);
    // The reader was made before the texture and matrix were set, so the two checks below see them
    // through the existing commands.
    EXPECT_FALSE(MustRecompile(*task));
    EXPECT_EQ(reader.Passes().at(0).stages.at(1)->GetTexture(), texture.Get());
    EXPECT_EQ(reader.Passes().at(0).vertex->GetTexCoordMatrix(1), shift);
}

// The answer follows the blend factors of pass 0, because that pass decides whether the target's
// old contents show through. Later passes draw over what the first one left.
TEST_F(FixedPipeRecordingTest, OnlyTheFirstPassDecidesTransparency)
{
    oxa::RefPtr<EffectFixedPipe_2Pass_2Stage> effect = Make<EffectFixedPipe_2Pass_2Stage>();
    EXPECT_TRUE(effect->IsSemiTransparent(nullptr));
    effect->m_blendSrc[0].Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_blendDst[0].Set(orvo::OUTPUTBLENDARG_ZERO);
    // ONE and ZERO replace the target outright, so the effect is opaque even though pass 1 still
    // has its default blend.
    EXPECT_FALSE(effect->IsSemiTransparent(nullptr));
    effect->m_blendSrc[1].Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_blendDst[1].Set(orvo::OUTPUTBLENDARG_ONE);
    EXPECT_FALSE(effect->IsSemiTransparent(nullptr));
    // The destination factor is still ZERO, but this source factor reads the target's colour, so
    // the result depends on what was drawn before and counts as transparent again.
    effect->m_blendSrc[0].Set(orvo::OUTPUTBLENDARG_INVDESTCOLOR);
    EXPECT_TRUE(effect->IsSemiTransparent(nullptr));

    oxa::RefPtr<EffectMultiTexture_2Texture> chain = Make<EffectMultiTexture_2Texture>();
    EXPECT_TRUE(chain->IsSemiTransparent(nullptr));
    chain->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    chain->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
    EXPECT_FALSE(chain->IsSemiTransparent(nullptr));
    chain->m_blendSrc.Set(orvo::OUTPUTBLENDARG_DESTCOLOR);
    EXPECT_TRUE(chain->IsSemiTransparent(nullptr));
}

TEST_F(FixedPipeRecordingTest, EveryTechniqueButTheFirstRecordsNothing)
{
    for (const orvo_shader::EffectRegistration& row : orvo_shader::GetEffectRegistrations()) {
        // Three class ids are picked out of the whole registration list, and the other rows are
        // skipped.
        if (row.m_classID != 0x42700124u && row.m_classID != 0x4570059Eu && row.m_classID != 0x42700115u)
            continue;
        oxa::RefPtr<orvo::ResourceParameterized> made = MakeById(row.m_classID);
        // The raw pointer is borrowed: `made` holds the reference until the end of this round of
        // the loop.
        auto* effect = static_cast<orvo::Effect*>(made.Get());
        oxa::RefPtr<orvo::RenderTask> task = MakeChainTask(effect);
        const PassReader reader = Bed().Compile(*task);
        // Taken after technique 0 was compiled, this is the count that asking for technique 1 must
        // leave unchanged.
        const std::size_t recorded = reader.CommandCount();
        EXPECT_EQ(effect->DefineEffect(task.Get(), 1), orvo::Effect::RESULT_USE_DEFAULT) << row.m_name;
        EXPECT_EQ(reader.CommandCount(), recorded) << row.m_name;
    }
}

} // namespace
} // namespace orvo_shader_test
