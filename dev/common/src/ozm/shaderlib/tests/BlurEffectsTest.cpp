/*
 * Checks the blur, out-of-focus and haze effects by the passes they compile to on a test device
 * without shader programs. The first two then draw the default shader, so their tests look at
 * targets, blending and pass counts, while the haze effect builds fixed-function stages that are
 * checked one by one. The haze tests share a fixture that gives each of the three sample matrices
 * its own shift, and vary the device's stage count, the effect's limit and its flags. PassesOf
 * compiles on a new task each time, so a dirty flag has to be read before the next call.
 */
#include "BasicEffectsFixture.h"

#include <test_support/DebuggerCapture.h>

namespace ozm_shaderlib_test {
namespace {

class BlurEffectsTest : public BasicEffectsFixture {};

TEST_F(BlurEffectsTest, IdentitiesListsAndMemberOrder)
{
    KeepOptionalInfo();
    oxa::RefPtr<ozm_shaderlib::EffectGaussianBlur> blur = Make<ozm_shaderlib::EffectGaussianBlur>();
    oxa::RefPtr<ozm_shaderlib::EffectOutFocus> focus = Make<ozm_shaderlib::EffectOutFocus>();
    oxa::RefPtr<ozm_shaderlib::Effect_HazeBlur> haze = Make<ozm_shaderlib::Effect_HazeBlur>();
    EXPECT_EQ(blur->GetClassID(), 0xE23A0C00u);
    EXPECT_EQ(focus->GetClassID(), 0xE23B0C0Fu);
    EXPECT_EQ(haze->GetClassID(), 0x5970008Eu);
    EXPECT_EQ(blur->GetVersionNumber(), 1u);
    EXPECT_EQ(focus->GetVersionNumber(), 1u);
    EXPECT_EQ(haze->GetVersionNumber(), 2u);
    EXPECT_STREQ(focus->GetClassName(), "EffectOutFocus");
    EXPECT_STREQ(blur->GetClassName(), "orvo::Effect");
    EXPECT_EQ(ListedIds(ozm_shaderlib::EffectGaussianBlur::ms_parameterList), (std::vector<uint32_t>{0}));
    EXPECT_TRUE(ListedIds(ozm_shaderlib::EffectOutFocus::ms_parameterList).empty());
    // The pointer parameter is never listed.
    EXPECT_EQ(ListedIds(ozm_shaderlib::Effect_HazeBlur::ms_parameterList), (std::vector<uint32_t>{0, 1, 2, 3, 4, 6, 7, 8, 9}));
    // Found by identifier: 8 is at index 7, because 5 is absent from the list.
    EXPECT_STREQ(ozm_shaderlib::Effect_HazeBlur::ms_parameterList.GetParameterEntryFromId(8)->m_info->m_name, "maxNbStages");

    EXPECT_TRUE(InOrder({&blur->m_inputTexture, &blur->m_outputTexture, &blur->m_material, &blur->m_texCoordMatrix,
                         &blur->m_texWidth, &blur->m_texHeight}));
    EXPECT_TRUE(InOrder({&focus->m_source, &focus->m_blurredSource, &focus->m_depthData, &focus->m_alphaLookup,
                         &focus->m_sourceDepth, &focus->m_destinationDepth, &focus->m_material,
                         &focus->m_texCoordMatrix, &focus->m_factor}));
    // The first address is that of the whole matrix array, so this covers the array's place but
    // not the order of its elements.
    EXPECT_TRUE(InOrder({&haze->m_matrix, &haze->m_texture, &haze->m_blurAlpha, &haze->m_resultInColor,
                         &haze->m_constant, &haze->m_useSuppliedConstant, &haze->m_blitOnMultiPass,
                         &haze->m_maxStages}));
    EXPECT_EQ(haze->m_maxStages.Get(), 0);
    EXPECT_EQ(haze->m_constant.Get(), nullptr);
    EXPECT_EQ(focus->m_texCoordMatrix.Get().m[5], 1.0f);
    // The casts give the list a single element type, without which the loop could not deduce it
    // from three different pointer types.
    for (orvo::Effect* effect : {static_cast<orvo::Effect*>(blur.Get()), static_cast<orvo::Effect*>(focus.Get()),
                                 static_cast<orvo::Effect*>(haze.Get())})
        EXPECT_FALSE(effect->IsSemiTransparent(nullptr));
    // Technique 1 is refused although the blur draws two passes: both belong to technique 0. Null
    // is accepted because the refusal comes before the first argument is used.
    EXPECT_EQ(blur->DefineEffect(nullptr, 1), orvo::Effect::RESULT_USE_DEFAULT);
    EXPECT_EQ(focus->DefineEffect(nullptr, 2), orvo::Effect::RESULT_USE_DEFAULT);
}

TEST_F(BlurEffectsTest, GaussianBlurDrawsIntoAPooledTargetThenAddsOntoTheOutput)
{
    oxa::RefPtr<orvo::Texture> input = MakeTexture();
    oxa::RefPtr<orvo::Texture> output = MakeTexture();
    oxa::RefPtr<ozm_shaderlib::EffectGaussianBlur> effect = Make<ozm_shaderlib::EffectGaussianBlur>();
    effect->m_inputTexture.Set(input.Get());
    effect->m_outputTexture.Set(output.Get());
    oxa::RefPtr<orvo::RenderTask> task;
    PassReader reader = CompileWith(*effect, task);
    // Each pass pushes and pops the state for itself, so the second does not rely on what the
    // first one set.
    EXPECT_EQ(reader.StateChanges(Bed().GetDevice()),
              (Calls{"StatePush 0 0", "StatePop 0", "StatePush 0 0", "StatePop 0"}));
    std::vector<RecordedPass> passes = reader.Passes();
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_TRUE(passes[0].render->IsQuad());
    EXPECT_TRUE(passes[1].render->IsQuad());
    orvo::Texture* pooled = passes[0].render->GetRenderTarget();
    ASSERT_NE(pooled, nullptr);
    // The first pass must not draw into the output, because the second reads that picture while it
    // writes the output.
    EXPECT_NE(pooled, output.Get());
    EXPECT_EQ(passes[1].render->GetRenderTarget(), output.Get());
    // ZERO discards whatever the pooled texture held before. The second pass uses ONE and ONE, so
    // the blur is added to the picture already in the output.
    EXPECT_EQ(passes[0].render->GetOutputBlendDst(), orvo::OUTPUTBLENDARG_ZERO);
    EXPECT_EQ(passes[1].render->GetOutputBlendSrc(), orvo::OUTPUTBLENDARG_ONE);
    EXPECT_EQ(passes[1].render->GetOutputBlendDst(), orvo::OUTPUTBLENDARG_ONE);
    // No program can be had here: both passes draw the default shader.
    for (const RecordedPass& pass : passes) {
        ASSERT_EQ(pass.stages.size(), 1u);
        EXPECT_EQ(pass.stages[0]->GetColorArg(1), orvo::TEXTUREARGUMENT_CONSTANT);
    }
}

TEST_F(BlurEffectsTest, GaussianBlurWithoutAnOutputTextureDrawsNothingAndSaysSoOnce)
{
    oxa::RefPtr<ozm_shaderlib::EffectGaussianBlur> effect = Make<ozm_shaderlib::EffectGaussianBlur>();
    effect->m_inputTexture.Set(MakeTexture().Get());
    // Must exist before the first compile, or the one message would be missed. Compiling twice
    // then shows that the second attempt stays silent.
    oxa::test::DebuggerCapture capture;
    EXPECT_TRUE(PassesOf(*effect).empty());
    EXPECT_TRUE(PassesOf(*effect).empty());
    EXPECT_EQ(capture.MessageCount(), 1u);
    EXPECT_TRUE(capture.Contains("without an output texture"));
}

TEST_F(BlurEffectsTest, OutOfFocusIsOneReplacingPass)
{
    oxa::RefPtr<ozm_shaderlib::EffectOutFocus> effect = Make<ozm_shaderlib::EffectOutFocus>();
    std::vector<RecordedPass> passes = PassesOf(*effect);
    ASSERT_EQ(passes.size(), 1u);
    // Unlike the two blur passes, this one draws the primitive itself and not a quad.
    EXPECT_FALSE(passes[0].render->IsQuad());
    EXPECT_EQ(passes[0].render->GetOutputBlendSrc(), orvo::OUTPUTBLENDARG_ONE);
    EXPECT_EQ(passes[0].render->GetOutputBlendOp(), orvo::OUTPUTBLENDOP_ADD);
    EXPECT_EQ(passes[0].render->GetOutputBlendDst(), orvo::OUTPUTBLENDARG_ZERO);
    ASSERT_EQ(passes[0].stages.size(), 1u);
    EXPECT_EQ(passes[0].stages[0]->GetColorArg(1), orvo::TEXTUREARGUMENT_CONSTANT);
}

// Prepares a haze effect with a texture and three distinguishable sample matrices, and leaves the
// limit and flags at their defaults for the tests to change.
class HazeBlurTest : public BlurEffectsTest {
protected:
    void SetUp() override
    {
        // Comes first because it clears the class lists, which has to happen before an effect is
        // made.
        BlurEffectsTest::SetUp();
        m_texture = MakeTexture();
        m_effect = Make<ozm_shaderlib::Effect_HazeBlur>();
        m_effect->m_texture.Set(m_texture.Get());
        for (int i = 0; i < 3; ++i) {
            oxa::Matrix44 matrix = oxa::Matrix44::Identity;
            // The shifts are 0.1, 0.2 and 0.3, so the matrix of a pass's first stage tells which
            // sample that pass starts with.
            matrix.m[12] = 0.1f * static_cast<float>(i + 1);
            m_effect->m_matrix[i].Set(matrix);
        }
    }

    oxa::RefPtr<orvo::Texture> m_texture;
    oxa::RefPtr<ozm_shaderlib::Effect_HazeBlur> m_effect;
};

TEST_F(HazeBlurTest, PassesFollowTheDeviceTheStageLimitAndTheBlitFlag)
{
    struct Case {
        bool multiplyAdd;
        uint32_t deviceStages;
        int32_t limit;
        bool blit;
        std::vector<uint32_t> stagesPerPass;        // stage commands of each pass
        std::vector<orvo::_OUTPUTBLENDARG> dsts;    // destination factor of each pass
        std::vector<float> firstMatrixShift;        // stage-0 matrix of each pass
    };
    using orvo::OUTPUTBLENDARG_ONE;
    using orvo::OUTPUTBLENDARG_ZERO;
    // With MULTIPLYADD, several samples share a pass. Four device stages and limit 3 take all
    // three samples at once; limit 2 takes two, and the second pass starts with the third sample,
    // shift 0.3. Three device stages with limit 3 also give 2 and 1, one sample fewer than the
    // device has stages. A shared first pass replaces the target and the next one adds to it. With
    // the blit flag, a case that would need several passes becomes one replacing pass whose matrix
    // has no shift.
    const Case cases[] = {
        // The default limit 0: three additive passes whatever the device.
        {true, 8, 0, false, {1, 1, 1}, {OUTPUTBLENDARG_ONE, OUTPUTBLENDARG_ONE, OUTPUTBLENDARG_ONE}, {0.1f, 0.2f, 0.3f}},
        {true, 8, 0, true, {1}, {OUTPUTBLENDARG_ZERO}, {0.0f}},
        {false, 8, 3, false, {1, 1, 1}, {OUTPUTBLENDARG_ONE, OUTPUTBLENDARG_ONE, OUTPUTBLENDARG_ONE}, {0.1f, 0.2f, 0.3f}},
        {true, 4, 3, false, {3}, {OUTPUTBLENDARG_ZERO}, {0.1f}},
        {true, 4, 2, false, {2, 1}, {OUTPUTBLENDARG_ZERO, OUTPUTBLENDARG_ONE}, {0.1f, 0.3f}},
        {true, 3, 3, false, {2, 1}, {OUTPUTBLENDARG_ZERO, OUTPUTBLENDARG_ONE}, {0.1f, 0.3f}},
        {true, 3, 3, true, {1}, {OUTPUTBLENDARG_ZERO}, {0.0f}},
    };
    for (const Case& c : cases) {
        // All four inputs are written for each row, since the bed and the effect keep the values
        // of the row before.
        Bed().SetTextureOp(orvo::TEXTUREOP_MULTIPLYADD, c.multiplyAdd);
        Bed().SetMaxStages(c.deviceStages);
        m_effect->m_maxStages.Set(c.limit);
        m_effect->m_blitOnMultiPass.Set(c.blit);
        std::vector<RecordedPass> passes = PassesOf(*m_effect);
        const std::string label = std::to_string(c.multiplyAdd) + "/" + std::to_string(c.deviceStages) + "/" +
                                  std::to_string(c.limit) + "/" + std::to_string(c.blit);
        // Ends the test on a wrong pass count, as the loop below indexes the row's three vectors
        // by pass. Those vectors must have equal lengths.
        ASSERT_EQ(passes.size(), c.stagesPerPass.size()) << label;
        for (std::size_t p = 0; p < passes.size(); ++p) {
            EXPECT_EQ(passes[p].stages.size(), c.stagesPerPass[p]) << label << " pass " << p;
            EXPECT_EQ(passes[p].render->GetOutputBlendDst(), c.dsts[p]) << label << " pass " << p;
            EXPECT_EQ(passes[p].render->GetOutputBlendSrc(), orvo::OUTPUTBLENDARG_ONE) << label;
            // The shift is a product in SetUp and a literal in the table, so the comparison allows
            // for rounding.
            EXPECT_FLOAT_EQ(passes[p].vertex->GetTexCoordMatrix(0).m[12], c.firstMatrixShift[p]) << label;
        }
    }
}

TEST_F(HazeBlurTest, TheLimitAndTheFlagsAreReadCritical)
{
    // Each change needs a freshly compiled task in front of it. Without the compiles in between,
    // the flag set by the first change would still be there and the later checks would prove
    // nothing.
    PassesOf(*m_effect);
    m_effect->m_maxStages.Set(3);
    EXPECT_NE(m_task->GetDirtyFlags() & orvo::RenderTask::DIRTY_EFFECT, 0u);
    PassesOf(*m_effect);
    m_effect->m_blitOnMultiPass.Set(true);
    EXPECT_NE(m_task->GetDirtyFlags() & orvo::RenderTask::DIRTY_EFFECT, 0u);
    PassesOf(*m_effect);
    m_effect->m_resultInColor.Set(true);
    EXPECT_NE(m_task->GetDirtyFlags() & orvo::RenderTask::DIRTY_EFFECT, 0u);
}

TEST_F(HazeBlurTest, SourceFactorNeedsBothAlphaFlags)
{
    const std::tuple<bool, bool, orvo::_OUTPUTBLENDARG> cases[] = {
        {false, false, orvo::OUTPUTBLENDARG_ONE},
        {false, true, orvo::OUTPUTBLENDARG_ONE},
        {true, false, orvo::OUTPUTBLENDARG_ONE},
        {true, true, orvo::OUTPUTBLENDARG_SRCALPHA},
    };
    for (const auto& [alpha, inColor, src] : cases) {
        m_effect->m_blurAlpha.Set(alpha);
        m_effect->m_resultInColor.Set(inColor);
        // All passes are checked, since the source factor must be the same in each one and not
        // just in the first.
        for (const RecordedPass& pass : PassesOf(*m_effect))
            EXPECT_EQ(pass.render->GetOutputBlendSrc(), src) << alpha << inColor;
    }
}

TEST_F(HazeBlurTest, StagesWeighTheSamplesByBuiltInOrSuppliedConstants)
{
    Bed().SetTextureOp(orvo::TEXTUREOP_MULTIPLYADD, true);
    Bed().SetMaxStages(4);
    // Four device stages, MULTIPLYADD and limit 3 put all samples into a single pass, so the three
    // stages can be compared side by side.
    m_effect->m_maxStages.Set(3);
    std::vector<RecordedPass> passes = PassesOf(*m_effect);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 3u);
    // 0x54 is 84, and three samples weighted by 84 of 255 add up to 252 of 255, so the sum stays
    // just below full brightness and cannot overflow. The last byte is alpha, left at full because
    // only the colour is weighted here.
    EXPECT_EQ(passes[0].vertex->GetConstantColor().GetValue(), 0x545454FFu);
    EXPECT_EQ(passes[0].stages[0]->GetColorOp(), orvo::TEXTUREOP_MODULATE);
    EXPECT_EQ(passes[0].stages[0]->GetAlphaOp(), orvo::TEXTUREOP_SELECTARG1);
    for (int s = 1; s < 3; ++s) {
        EXPECT_EQ(passes[0].stages[s]->GetColorOp(), orvo::TEXTUREOP_MULTIPLYADD) << s;
        // MULTIPLYADD adds argument 0 to the product of the other two, so CURRENT there
        // accumulates the samples from stage to stage.
        EXPECT_EQ(passes[0].stages[s]->GetColorArg(0), orvo::TEXTUREARGUMENT_CURRENT) << s;
        EXPECT_EQ(passes[0].stages[s]->GetTexture(), m_texture.Get());
    }

    m_effect->m_blurAlpha.Set(true);
    passes = PassesOf(*m_effect);
    // The weight moves from the three colour bytes to the alpha byte, and the operations swap with
    // it: colour is now selected and alpha is modulated, then accumulated.
    EXPECT_EQ(passes.at(0).vertex->GetConstantColor().GetValue(), 0xFFFFFF54u);
    EXPECT_EQ(passes[0].stages[0]->GetColorOp(), orvo::TEXTUREOP_SELECTARG1);
    EXPECT_EQ(passes[0].stages[0]->GetAlphaOp(), orvo::TEXTUREOP_MODULATE);
    EXPECT_EQ(passes[0].stages[2]->GetAlphaOp(), orvo::TEXTUREOP_MULTIPLYADD);

    // Asking for the supplied colour with nothing supplied keeps the
    // built-in weights; once supplied it replaces them, read at replay.
    m_effect->m_useSuppliedConstant.Set(true);
    EXPECT_EQ(PassesOf(*m_effect).at(0).vertex->GetConstantColor().GetValue(), 0xFFFFFF54u);
    oxa::ColorPacked supplied(0x20406080u);
    // The effect is given the address, not the colour, so the variable must live for as long as
    // the compiled passes are read.
    m_effect->m_constant.Set(&supplied);
    passes = PassesOf(*m_effect);
    EXPECT_EQ(passes.at(0).vertex->GetConstantColorPtr(), &supplied);
    // Changed without compiling again: the pass has to follow because it reads through the
    // pointer.
    supplied.SetValue(0x11223344u);
    EXPECT_EQ(passes[0].vertex->GetConstantColor().GetValue(), 0x11223344u);
}

TEST_F(HazeBlurTest, TheBlitIsTheConstantWithTheTexturesAlpha)
{
    // The limit is still the default 0, which would take three passes, so the flag reduces them to
    // this single one.
    m_effect->m_blitOnMultiPass.Set(true);
    std::vector<RecordedPass> passes = PassesOf(*m_effect);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 1u);
    const orvo_api::CommandStage& stage = *passes[0].stages[0];
    EXPECT_EQ(passes[0].vertex->GetConstantColor().GetValue(), 0xFFFFFFFFu); // nothing supplied: opaque white
    EXPECT_EQ(stage.GetColorArg(1), orvo::TEXTUREARGUMENT_CONSTANT);
    // Even with an opaque white constant, the alpha that leaves the stage is the texture's.
    EXPECT_EQ(stage.GetAlphaArg(1), orvo::TEXTUREARGUMENT_TEXTURE);
    oxa::ColorPacked supplied(0x80808080u);
    m_effect->m_constant.Set(&supplied);
    // The blit uses the supplied colour as soon as the pointer is set; m_useSuppliedConstant is
    // not touched in this test.
    EXPECT_EQ(PassesOf(*m_effect).at(0).vertex->GetConstantColorPtr(), &supplied);
}

} // namespace
} // namespace ozm_shaderlib_test
