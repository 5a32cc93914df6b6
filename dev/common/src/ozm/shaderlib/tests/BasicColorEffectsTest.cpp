/*
 * Checks five colour effects by their identity, their member layout and the passes they compile
 * to, not by drawn pixels. The drawing tests write parameters on an effect and hand it to the
 * fixture's PassesOf or CompileWith, which put it on a new render task and return what was
 * recorded for its passes and stages. Parameter lists are static per class and cleared around each
 * test, so a test makes its effects before it reads a list. Two tests also check that changing a
 * parameter marks the compiled task dirty, which must be looked at before the next compile
 * replaces that task.
 */
#include "BasicEffectsFixture.h"

#include <orvo/Configuration.h>

namespace ozm_shaderlib_test {
namespace {

using orvo::Parameter;

class BasicColorEffectsTest : public BasicEffectsFixture {};

TEST_F(BasicColorEffectsTest, IdentitiesAndParameterLists)
{
    KeepOptionalInfo();
    struct Case {
        oxa::RefPtr<orvo::Effect> effect;
        uint32_t id;
        uint32_t version;
        const char* className;
        std::vector<uint32_t> listed;
    };
    // These six identifiers count 1 to 6 in the top four bits, so they cannot collide with the
    // effect's own small identifiers appended below.
    const std::vector<uint32_t> material = {0x10000000u, 0x20000000u, 0x30000000u,
                                            0x40000000u, 0x50000000u, 0x60000000u};
    std::vector<uint32_t> noTex = material;
    // The order is that of the list, not of the numbers: 3 stands before 2. ListedIds walks the
    // list by position and the vectors are compared element by element, so sorting either side
    // would break the match.
    noTex.insert(noTex.end(), {1, 3, 2, 4});
    const Case cases[] = {
        {Make<ozm_shaderlib::Effect_0Tex>(), 0x457005AEu, 2, "orvo::Effect", noTex},
        {Make<ozm_shaderlib::Effect_ConstantColor>(), 0x812005AEu, 1, "EffectConstantColor", {}},
        {Make<ozm_shaderlib::Effect_AlphaToGreyscale>(), 0x5970001Eu, 1, "orvo::Effect", {0}},
        {Make<ozm_shaderlib::Effect_BlendWithMask>(), 0x45700595u, 1, "orvo::Effect", {0, 1}},
        {Make<ozm_shaderlib::Effect_ExtractLayer>(), 0x49C001E8u, 1, "orvo::Effect", {0, 1, 2}},
    };
    // The identifier labels the later checks, because a failure inside the loop would otherwise
    // not tell which effect it belongs to.
    for (const Case& c : cases) {
        EXPECT_EQ(c.effect->GetClassID(), c.id);
        EXPECT_EQ(c.effect->GetVersionNumber(), c.version) << c.id;
        EXPECT_STREQ(c.effect->GetClassName(), c.className) << c.id;
        EXPECT_EQ(ListedIds(*c.effect->GetParameterList()), c.listed) << c.id;
    }
    EXPECT_STREQ(ozm_shaderlib::Effect_0Tex::GetEditionClassName(), "Effect no texture");
    EXPECT_STREQ(ozm_shaderlib::Effect_ConstantColor::GetEditionClassName(), "Effect that render only the color");

    // The list is a static member, read here only after the table above has made an effect of this
    // class, since the fixture cleared the list in SetUp.
    orvo::ParameterList& list = ozm_shaderlib::Effect_ExtractLayer::ms_parameterList;
    EXPECT_STREQ(list.GetParameterEntryFromId(2)->m_info->m_name, "color op");
    EXPECT_FALSE(list.GetParameterEntryFromId(2)->m_info->m_persistenceFlag); // persistence 1
    // Entries are found by identifier, not by position: in this list identifier 4 is the tenth
    // entry, at index 9, after the six material entries and 1, 3 and 2.
    EXPECT_TRUE(ozm_shaderlib::Effect_0Tex::ms_parameterList.GetParameterEntryFromId(4)->m_info->m_persistenceFlag);
}

TEST_F(BasicColorEffectsTest, MembersKeepTheirOrderAndDefaults)
{
    oxa::RefPtr<ozm_shaderlib::Effect_0Tex> noTex = Make<ozm_shaderlib::Effect_0Tex>();
    // InOrder compares addresses, so swapping two member declarations fails here even though
    // everything would still compile. Two equal addresses fail as well.
    EXPECT_TRUE(InOrder({&noTex->m_material, &noTex->m_blendSrc, &noTex->m_blendOp, &noTex->m_blendDst,
                         &noTex->m_lighting}));
    EXPECT_EQ(noTex->m_blendSrc.Get(), orvo::OUTPUTBLENDARG_SRCALPHA);
    EXPECT_EQ(noTex->m_blendDst.Get(), orvo::OUTPUTBLENDARG_INVSRCALPHA);
    EXPECT_TRUE(noTex->m_lighting.Get());

    oxa::RefPtr<ozm_shaderlib::Effect_ConstantColor> constant = Make<ozm_shaderlib::Effect_ConstantColor>();
    EXPECT_TRUE(InOrder({&constant->m_material, &constant->m_texCoordMatrix, &constant->m_value,
                         &constant->m_sourceTexture}));
    // One element on the diagonal and one beside it are enough to tell the identity from a matrix
    // of zeros or of ones.
    EXPECT_EQ(constant->m_texCoordMatrix.Get().m[0], 1.0f);
    EXPECT_EQ(constant->m_texCoordMatrix.Get().m[1], 0.0f);

    oxa::RefPtr<ozm_shaderlib::Effect_ExtractLayer> layer = Make<ozm_shaderlib::Effect_ExtractLayer>();
    EXPECT_TRUE(InOrder({&layer->m_maskTexture, &layer->m_backgroundTexture, &layer->m_projectionMatrix,
                         &layer->m_colorOp}));
    EXPECT_EQ(layer->m_colorOp.Get(), orvo::TEXTUREOP_SELECTARG1);

    oxa::RefPtr<ozm_shaderlib::Effect_BlendWithMask> mask = Make<ozm_shaderlib::Effect_BlendWithMask>();
    EXPECT_TRUE(InOrder({&mask->m_colorTexture, &mask->m_maskTexture}));

    // Copies take the values the owner wrote.
    constant->m_value.Set(0.25f);
    // The copy is made after the write, so it has to carry the written value and not a default. A
    // quarter is exact in binary, which lets the check below compare floats for equality.
    ozm_shaderlib::Effect_ConstantColor copy(*constant);
    float copied = 0.0f;
    copy.m_value.GetData(copied);
    EXPECT_EQ(copied, 0.25f);
    // The copy must count its own member as a parameter and reject the original's. If it still
    // referred to the original's members, these two answers would be the other way round.
    EXPECT_TRUE(copy.IsParameterInInstance(&copy.m_sourceTexture));
    EXPECT_FALSE(copy.IsParameterInInstance(&constant->m_sourceTexture));
}

TEST_F(BasicColorEffectsTest, NoTextureTransparencyFollowsBlendThenPrimitive)
{
    oxa::RefPtr<ozm_shaderlib::Effect_0Tex> effect = Make<ozm_shaderlib::Effect_0Tex>();
    TestPrimitive* primitive = nullptr;
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get(), &primitive);
    struct Case {
        orvo::_OUTPUTBLENDARG src;
        orvo::_OUTPUTBLENDARG dst;
        orvo::Primitive::TransparentType primitive;
        float alpha;
        bool expected;
    };
    using P = orvo::Primitive;
    // The rows run from the strongest rule to the weakest. A source factor that reads the
    // destination, or ONE with ONE, is transparent even for an opaque primitive, and SRCALPHA with
    // ZERO is not, even for a blended one at alpha 0.5. With SRCALPHA and INVSRCALPHA the
    // primitive decides: NONE gives false at 0.5 and BLENDED gives true at 1.0. Only
    // TRANSPARENT_FROM_EFFECT leaves it to the material's alpha, where 1.0 is opaque and 0.999
    // already is not.
    const Case cases[] = {
        {orvo::OUTPUTBLENDARG_DESTALPHA, orvo::OUTPUTBLENDARG_ZERO, P::TRANSPARENT_NONE, 1.0f, true},
        {orvo::OUTPUTBLENDARG_INVDESTCOLOR, orvo::OUTPUTBLENDARG_ZERO, P::TRANSPARENT_NONE, 1.0f, true},
        {orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_ZERO, P::TRANSPARENT_BLENDED, 0.5f, false},
        {orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ONE, P::TRANSPARENT_NONE, 1.0f, true},
        {orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA, P::TRANSPARENT_NONE, 0.5f, false},
        {orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA, P::TRANSPARENT_BLENDED, 1.0f, true},
        {orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_SRCALPHA, P::TRANSPARENT_FROM_EFFECT, 1.0f, false},
        {orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA, P::TRANSPARENT_FROM_EFFECT, 0.999f, true},
    };
    // One effect and one task serve all rows, so each row writes all four inputs. An input left
    // out would keep the value of the row before. The task is never compiled, as the question is
    // answered from the current values.
    for (const Case& c : cases) {
        effect->m_blendSrc.Set(c.src);
        effect->m_blendDst.Set(c.dst);
        primitive->m_transparency = c.primitive;
        effect->m_material.m_alpha.Set(c.alpha);
        EXPECT_EQ(effect->IsSemiTransparent(task.Get()), c.expected) << c.src << " " << c.dst << " " << c.primitive;
    }
}

TEST_F(BasicColorEffectsTest, NoTextureDrawsTheDiffuseColourLitOrUnlit)
{
    orvo::Effect::LightVector lights;
    lights.emplace_back(ShaderTestBed::MakeLight(orvo::LightStdOmni::kClassID));
    oxa::RefPtr<ozm_shaderlib::Effect_0Tex> effect = Make<ozm_shaderlib::Effect_0Tex>();
    // The default here is INVSRCALPHA, so finding ONE in the pass below shows that the member's
    // value was used.
    effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ONE);
    oxa::RefPtr<orvo::RenderTask> task;
    PassReader reader = CompileWith(*effect, task, lights);
    // The last number of the push follows the lighting flag: 1 here and 0 after the flag is turned
    // off below. The pop must follow so that the state does not outlast the pass.
    EXPECT_EQ(reader.StateChanges(Bed().GetDevice()), (Calls{"StatePush 11 1", "StatePop 11"}));
    std::vector<RecordedPass> passes = reader.Passes();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].lights.size(), 1u);
    EXPECT_EQ(passes[0].vertex->GetStageCount(), 1u);
    EXPECT_EQ(passes[0].render->GetOutputBlendDst(), orvo::OUTPUTBLENDARG_ONE);
    ASSERT_EQ(passes[0].stages.size(), 1u);
    const orvo_api::CommandStage& stage = *passes[0].stages[0];
    // SELECTARG1 hands argument 1 through unchanged, so the stage gives the diffuse colour and
    // alpha and needs no texture.
    EXPECT_EQ(stage.GetColorOp(), orvo::TEXTUREOP_SELECTARG1);
    EXPECT_EQ(stage.GetAlphaOp(), orvo::TEXTUREOP_SELECTARG1);
    EXPECT_EQ(stage.GetColorArg(1), orvo::TEXTUREARGUMENT_DIFFUSE);
    EXPECT_EQ(stage.GetAlphaArg(1), orvo::TEXTUREARGUMENT_DIFFUSE);
    EXPECT_EQ(stage.GetTexture(), nullptr);

    // The lighting flag was read: turning it off compiles again, unlit and
    // without lights.
    effect->m_lighting.Set(false);
    // This has to be read before the next CompileWith, which puts a new task into the same
    // variable and so loses the flags of the one that was compiled with lighting on.
    EXPECT_NE(task->GetDirtyFlags() & orvo::RenderTask::DIRTY_EFFECT, 0u);
    reader = CompileWith(*effect, task, lights);
    EXPECT_EQ(reader.StateChanges(Bed().GetDevice()), (Calls{"StatePush 11 0", "StatePop 11"}));
    EXPECT_EQ(reader.Passes().at(0).lights.size(), 0u);
}

TEST_F(BasicColorEffectsTest, ConstantColourPacksItsClampedValueWithTheTexturesAlpha)
{
    oxa::RefPtr<orvo::Texture> texture = MakeTexture();
    oxa::RefPtr<ozm_shaderlib::Effect_ConstantColor> effect = Make<ozm_shaderlib::Effect_ConstantColor>();
    effect->m_sourceTexture.Set(texture.Get());
    // Inside the range the value packs truncated; outside it is clamped
    // rather than wrapped to the low byte.
    const std::pair<float, uint32_t> cases[] = {
        {0.5f, 0x7F7F7F7Fu}, {1.0f, 0xFFFFFFFFu}, {0.0f, 0u}, {2.0f, 0xFFFFFFFFu}, {-0.5f, 0u}};
    // The value is scaled to a byte and repeated in all four: 0.5 * 255 is 127.5, truncated to 127
    // or 0x7F. Without the clamp, 2.0 would give 510 or 0x1FE, whose low byte 0xFE is not the
    // expected 0xFF.
    for (const auto& [value, packed] : cases) {
        effect->m_value.Set(value);
        // PassesOf drops the last task and compiles a new one, so each row sees its own value
        // whether or not a change of the value would have marked the old task dirty.
        std::vector<RecordedPass> passes = PassesOf(*effect);
        ASSERT_EQ(passes.size(), 1u);
        ASSERT_EQ(passes[0].stages.size(), 1u);
        const orvo_api::CommandStage& stage = *passes[0].stages[0];
        EXPECT_EQ(passes[0].vertex->GetConstantColor().GetValue(), packed) << value;
        EXPECT_EQ(stage.GetColorOp(), orvo::TEXTUREOP_SELECTARG1);
        EXPECT_EQ(stage.GetColorArg(1), orvo::TEXTUREARGUMENT_CONSTANT);
        // Colour selects argument 1 and alpha selects argument 2. The alpha byte of the packed
        // constant is therefore not what the stage puts out; the texture's alpha is, and the
        // SRCALPHA blend below works with that.
        EXPECT_EQ(stage.GetAlphaOp(), orvo::TEXTUREOP_SELECTARG2);
        EXPECT_EQ(stage.GetAlphaArg(2), orvo::TEXTUREARGUMENT_TEXTURE);
        EXPECT_EQ(stage.GetTexture(), texture.Get());
        EXPECT_EQ(stage.GetTextureFilterType(orvo::TEXTURE_FILTER_MIP), orvo::TEXTUREFILTERTYPE_POINT);
        EXPECT_EQ(stage.GetTextureAddressMode(orvo::TEXTURE_ADDRESS_U), orvo::TEXTUREADDRESSMODE_CLAMP);
        EXPECT_EQ(stage.GetTexCoordIndex(), 0u);
        EXPECT_EQ(passes[0].render->GetOutputBlendSrc(), orvo::OUTPUTBLENDARG_SRCALPHA);
        EXPECT_EQ(passes[0].render->GetOutputBlendDst(), orvo::OUTPUTBLENDARG_INVSRCALPHA);
    }
    // A directly described later technique is refused at once.
    EXPECT_EQ(effect->DefineEffect(nullptr, 1), orvo::Effect::RESULT_USE_DEFAULT);
}

TEST_F(BasicColorEffectsTest, AlphaToGreyWithoutProgramsDrawsTheDefaultShader)
{
    oxa::RefPtr<ozm_shaderlib::Effect_AlphaToGreyscale> effect = Make<ozm_shaderlib::Effect_AlphaToGreyscale>();
    effect->m_texture.Set(MakeTexture().Get());
    std::vector<RecordedPass> passes = PassesOf(*effect);
    ASSERT_EQ(passes.size(), 1u);
    // ONE and ZERO replace what is in the target, while the default in Effect_0Tex blends by
    // alpha.
    EXPECT_EQ(passes[0].render->GetOutputBlendSrc(), orvo::OUTPUTBLENDARG_ONE);
    EXPECT_EQ(passes[0].render->GetOutputBlendDst(), orvo::OUTPUTBLENDARG_ZERO);
    // The default shader's grey constant stage.
    ASSERT_EQ(passes[0].stages.size(), 1u);
    EXPECT_EQ(passes[0].stages[0]->GetColorArg(1), orvo::TEXTUREARGUMENT_CONSTANT);
    // The answer is true although the pass compiled above replaces the target, so it does not come
    // from those blend factors. It needs no task either, as null is passed.
    EXPECT_TRUE(effect->IsSemiTransparent(nullptr));
}

TEST_F(BasicColorEffectsTest, MaskTakesTheColourFromOneTextureAndTheAlphaFromTheOther)
{
    oxa::RefPtr<orvo::Texture> color = MakeTexture();
    oxa::RefPtr<orvo::Texture> mask = MakeTexture();
    oxa::RefPtr<ozm_shaderlib::Effect_BlendWithMask> effect = Make<ozm_shaderlib::Effect_BlendWithMask>();
    effect->m_colorTexture.Set(color.Get());
    effect->m_maskTexture.Set(mask.Get());
    std::vector<RecordedPass> passes = PassesOf(*effect);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].vertex->GetStageCount(), 2u);
    ASSERT_EQ(passes[0].stages.size(), 2u);
    const orvo_api::CommandStage& first = *passes[0].stages[0];
    const orvo_api::CommandStage& second = *passes[0].stages[1];
    EXPECT_EQ(first.GetTexture(), color.Get());
    EXPECT_EQ(first.GetColorOp(), orvo::TEXTUREOP_SELECTARG1);
    EXPECT_EQ(first.GetColorArg(1), orvo::TEXTUREARGUMENT_TEXTURE);
    // The two stages filter differently: the colour is sampled by point and the mask, below,
    // linearly.
    EXPECT_EQ(first.GetTextureFilterType(orvo::TEXTURE_FILTER_MAG), orvo::TEXTUREFILTERTYPE_POINT);
    EXPECT_EQ(second.GetTexture(), mask.Get());
    EXPECT_EQ(second.GetColorOp(), orvo::TEXTUREOP_SELECTARG2);
    // CURRENT is the result of the stage before, so the second stage passes the first one's colour
    // on untouched and only swaps in the mask's alpha.
    EXPECT_EQ(second.GetColorArg(2), orvo::TEXTUREARGUMENT_CURRENT);
    EXPECT_EQ(second.GetAlphaOp(), orvo::TEXTUREOP_SELECTARG1);
    EXPECT_EQ(second.GetAlphaArg(1), orvo::TEXTUREARGUMENT_TEXTURE);
    EXPECT_EQ(second.GetTextureFilterType(orvo::TEXTURE_FILTER_MAG), orvo::TEXTUREFILTERTYPE_LINEAR);
    EXPECT_EQ(passes[0].render->GetOutputBlendDst(), orvo::OUTPUTBLENDARG_INVSRCALPHA);

    // A one-stage device keeps the colour stage only.
    Bed().SetMaxStages(1);
    // The stage limit takes effect when compiling, so the effect is compiled again. The references
    // first and second belong to the earlier compile and are not to be read from here on.
    passes = PassesOf(*effect);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 1u);
    EXPECT_EQ(passes[0].stages[0]->GetTexture(), color.Get());
}

TEST_F(BasicColorEffectsTest, ExtractLayerProjectsTheBackgroundThroughTheMask)
{
    oxa::RefPtr<orvo::Texture> background = MakeTexture();
    oxa::RefPtr<orvo::Texture> mask = MakeTexture();
    oxa::RefPtr<ozm_shaderlib::Effect_ExtractLayer> effect = Make<ozm_shaderlib::Effect_ExtractLayer>();
    effect->m_backgroundTexture.Set(background.Get());
    effect->m_maskTexture.Set(mask.Get());
    oxa::Matrix44 projection = oxa::Matrix44::Identity;
    // Element 12 is 0 in the identity, so 0.5 marks this matrix and shows below which stage
    // received it.
    projection.m[12] = 0.5f;
    effect->m_projectionMatrix.Set(projection);
    std::vector<RecordedPass> passes = PassesOf(*effect);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 2u);
    EXPECT_EQ(passes[0].vertex->GetTexCoordMatrix(0).m[12], 0.5f);
    // The mask's stage keeps a matrix without the shift, so only the background is moved by the
    // projection.
    EXPECT_EQ(passes[0].vertex->GetTexCoordMatrix(1).m[12], 0.0f);
    const orvo_api::CommandStage& first = *passes[0].stages[0];
    EXPECT_EQ(first.GetTexture(), background.Get());
    EXPECT_EQ(first.GetColorOp(), orvo::TEXTUREOP_SELECTARG1);
    // The coordinates come from the camera-space position and not from the primitive's own sets.
    // All four components are kept because a projected lookup divides the others by the last one.
    EXPECT_EQ(first.GetTexCoordMode(), orvo::TEXCOORDMODE_CAMERASPACEPOSITION);
    EXPECT_EQ(first.GetTexCoordType(), orvo::TEXCOORDTYPE_COUNT4);
    EXPECT_TRUE(first.IsTexCoordProjected());
    const orvo_api::CommandStage& second = *passes[0].stages[1];
    EXPECT_EQ(second.GetTexture(), mask.Get());
    EXPECT_EQ(passes[0].vertex->GetConstantColor().GetValue(), 0xFF0000FFu);
    EXPECT_EQ(second.GetColorArg(1), orvo::TEXTUREARGUMENT_CURRENT);
    EXPECT_EQ(second.GetAlphaOp(), orvo::TEXTUREOP_MODULATE);
    EXPECT_EQ(second.GetTexCoordType(), orvo::TEXCOORDTYPE_COUNT2);
    EXPECT_FALSE(effect->IsSemiTransparent(nullptr));

    // The colour operation is read into the stage: a change compiles again.
    effect->m_colorOp.Set(orvo::TEXTUREOP_MODULATE);
    // The flag is read on the task PassesOf left in m_task, before the call below replaces that
    // task.
    EXPECT_NE(m_task->GetDirtyFlags() & orvo::RenderTask::DIRTY_EFFECT, 0u);
    EXPECT_EQ(PassesOf(*effect).at(0).stages.at(0)->GetColorOp(), orvo::TEXTUREOP_MODULATE);
}

} // namespace
} // namespace ozm_shaderlib_test
