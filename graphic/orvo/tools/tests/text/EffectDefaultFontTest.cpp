/*
 * Checks the font effect through what it leaves behind: its registration and parameter table, the
 * commands a compiled render task holds, and its answer on transparency. Each test gets a new
 * effect and a two-vertex sprite list joined in one render task, so a setting made on the effect
 * or the sprites shows up through that task. Some tests compile the task and read back its
 * commands; others question the effect directly and leave the task uncompiled. The last test
 * counts shutdowns until the effect's class is no longer registered.
 */
#include "CommandSupport.h"
#include "TextFixture.h"

#include <orvo_tools/TextureLoading.h>

#include <orvo/Configuration.h>
#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/SpriteList.h>
#include <orvo/Texture.h>

namespace orvo_tools_test {
namespace {

using orvo_tools::EffectDefaultFont;
using VS = orvo_api::CommandVertexShader;

class EffectDefaultFontTest : public TextFixture {
protected:
    // The base set-up runs first, then the effect and the sprites, since the task is created from
    // both.
    void SetUp() override
    {
        TextFixture::SetUp();
        // Configuration is reached through a global accessor, so the stage limit is set here
        // before a test compiles the task.
        orvo::Configuration::Get()->caps.min_max.max_texture_blend_stages = 8;
        // The factory is asked by class id and the result is downcast without a check, so the id
        // must be the one registered for this very class.
        m_effect = static_cast<EffectDefaultFont*>(orvo::ResourceParameterizedFactory::Create(EffectDefaultFont::kClassID));
        m_sprites = orvo::SpriteList2D::Create();
        // Two vertices are opposite corners of one sprite, (0,0) to (1,1), with texture
        // coordinates that span the whole page.
        const oxa::Vector3 corners[2] = {{0, 0, 0}, {1, 1, 0}};
        const oxa::Vector2 texCoords[2] = {{0, 0}, {1, 1}};
        m_sprites->SetArrayVertexPos(orvo::ArrayVertexPos::Create(2, corners));
        m_sprites->SetArrayVertexTexCoordById(0, orvo::ArrayVertexTexCoord::Create(2, texCoords));
        m_task = orvo::RenderTask::Create(m_sprites.Get(), m_effect.Get(), nullptr);
    }
    void TearDown() override
    {
        // References are dropped in the reverse order of creation, and all before the base class
        // tears down what it set up.
        m_task.Reset();
        m_sprites.Reset();
        m_effect.Reset();
        TextFixture::TearDown();
    }

    oxa::RefPtr<EffectDefaultFont> m_effect;
    oxa::RefPtr<orvo::SpriteList2D> m_sprites;
    oxa::RefPtr<orvo::RenderTask> m_task;
};

TEST_F(EffectDefaultFontTest, TheToolsRegisterTheEffectWithItsParameters)
{
    ASSERT_TRUE(m_effect);
    EXPECT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(0x41600325u));
    EXPECT_EQ(m_effect->GetClassID(), 0x41600325u);
    EXPECT_EQ(m_effect->GetVersionNumber(), 1u);
    orvo::ParameterList& list = *m_effect->GetParameterList();
    // The material's six members, then the page's four parameters.
    ASSERT_EQ(list.GetParamNb(), 10u);
    // Six of the ten entries are looked up: two of the material's and the effect's own four, whose
    // ids are 1 to 4.
    const struct {
        uint32_t id;
        orvo::Parameter::EnumType type;
        const orvo::Parameter* member;
    } expected[] = {
        {orvo::MATERIAL::kEmittedId, orvo::Parameter::PARAMETERTYPE_COLOR_U32, &m_effect->m_material.m_emitted},
        {orvo::MATERIAL::kAlphaId, orvo::Parameter::PARAMETERTYPE_F32, &m_effect->m_material.m_alpha},
        {1, orvo::Parameter::PARAMETERTYPE_TEXREF, &m_effect->m_texture},
        {2, orvo::Parameter::PARAMETERTYPE_ENUM, &m_effect->m_colorOp},
        {3, orvo::Parameter::PARAMETERTYPE_ENUM, &m_effect->m_alphaOp},
        {4, orvo::Parameter::PARAMETERTYPE_F32, &m_effect->m_alpha},
    };
    for (const auto& entry : expected) {
        const orvo::ParameterList::Entry* found = list.GetParameterEntryFromId(entry.id);
        // A fatal check, because the next line dereferences the entry.
        ASSERT_NE(found, nullptr) << entry.id;
        EXPECT_EQ(found->m_type, entry.type);
        // The lookup is resolved against this instance, so it must yield the address of the member
        // inside m_effect, not merely an equal parameter.
        EXPECT_EQ(list.GetParameterFromId(entry.id, m_effect.Get()), entry.member);
        EXPECT_TRUE(m_effect->IsParameterInInstance(entry.member));
    }
    // Opaque until told otherwise.
    float alpha = 0.0f;
    m_effect->m_alpha.GetData(alpha);
    EXPECT_EQ(alpha, 1.0f);
    // A parameter on the stack lies outside the effect object, which gives the membership test a
    // case it must reject.
    orvo::F32 outside;
    EXPECT_FALSE(m_effect->IsParameterInInstance(&outside));
}

TEST_F(EffectDefaultFontTest, OnePassModulatesThePageWithTheVertexColourAndBlends)
{
    const oxa::RefPtr<orvo::Texture> page(orvo_tools::CreateDiffuseTexture(8, 0));
    m_effect->m_texture.Set(page.Get());
    // Only the effect's own alpha is set; the material's is read back after Compile to show that
    // compiling carries 0.5 across.
    m_effect->m_alpha.Set(0.5f);
    m_task->Compile();

    const auto vertices = CommandsOf<orvo::CommandVertexShader>(*m_task);
    // One vertex shader command, and below one stage and one render command, mean a single pass.
    // The fatal size checks guard the indexing that follows.
    ASSERT_EQ(vertices.size(), 1u);
    EXPECT_TRUE(SameColor(Material(*vertices[0], VS::MATERIAL_EMISSIVE), oxa::Color(1, 1, 1, 1)));
    EXPECT_TRUE(SameColor(Material(*vertices[0], VS::MATERIAL_AMBIENT), oxa::Color(0, 0, 0, 1)));
    EXPECT_TRUE(SameColor(Material(*vertices[0], VS::MATERIAL_SPECULAR), oxa::Color(0, 0, 0, 1)));
    EXPECT_EQ(Material(*vertices[0], VS::MATERIAL_DIFFUSE).r, 1.0f);
    EXPECT_EQ(vertices[0]->GetVertexShader()->GetMaterialSpecularExponent(), 1.0f);
    // The material's alpha is the effect's.
    float alpha = 0.0f;
    m_effect->m_material.m_alpha.GetData(alpha);
    EXPECT_EQ(alpha, 0.5f);

    const auto stages = CommandsOf<orvo::CommandStage>(*m_task);
    ASSERT_EQ(stages.size(), 1u);
    const orvo_api::CommandStage& stage = *stages[0]->GetStage();
    EXPECT_EQ(stage.GetTexture(), page.Get());
    EXPECT_EQ(stage.GetTexCoordMode(), orvo::TEXCOORDMODE_PASSTHRU);
    EXPECT_EQ(stage.GetTexCoordType(), orvo::TEXCOORDTYPE_COUNT2);
    EXPECT_EQ(stage.GetTexCoordIndex(), 0u);
    EXPECT_EQ(stage.GetColorOp(), orvo::TEXTUREOP_MODULATE);
    EXPECT_EQ(stage.GetAlphaOp(), orvo::TEXTUREOP_MODULATE);
    // The stage keeps arguments 1 and 2 in slots 1 and 2, argument 3 in slot 0.
    for (uint32_t argument = 0; argument < 3; ++argument) {
        // Slot 2 holds argument 2, the texture, while slots 0 and 1 hold the diffuse colour.
        // Modulate multiplies arguments 1 and 2, so the result is page texel times vertex colour,
        // for colour and alpha alike.
        const auto expected = argument == 2 ? orvo::TEXTUREARGUMENT_TEXTURE : orvo::TEXTUREARGUMENT_DIFFUSE;
        EXPECT_EQ(stage.GetColorArg(argument), expected);
        EXPECT_EQ(stage.GetAlphaArg(argument), expected);
    }

    const auto renders = CommandsOf<orvo::CommandRender>(*m_task);
    ASSERT_EQ(renders.size(), 1u);
    // The three settings together give source * alpha + destination * (1 - alpha): at alpha 0.5,
    // half the glyph and half of what lies beneath.
    EXPECT_EQ(renders[0]->GetRender()->GetOutputBlendSrc(), orvo::OUTPUTBLENDARG_SRCALPHA);
    EXPECT_EQ(renders[0]->GetRender()->GetOutputBlendOp(), orvo::OUTPUTBLENDOP_ADD);
    EXPECT_EQ(renders[0]->GetRender()->GetOutputBlendDst(), orvo::OUTPUTBLENDARG_INVSRCALPHA);
}

TEST_F(EffectDefaultFontTest, AnyTechniqueButTheFirstRecordsNoPass)
{
    orvo::CompilerFrontEndVersion1* compiler = orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    // Technique 1 is the second one. The effect hands back to the default and leaves no render
    // command open, and the task, not compiled here, still has no command list.
    EXPECT_EQ(m_effect->DefineEffect(m_task.Get(), 1), orvo::Effect::RESULT_USE_DEFAULT);
    EXPECT_EQ(compiler->GetCurrentRenderCommand(), nullptr);
    EXPECT_EQ(m_task->GetCommandList(), nullptr);
    EXPECT_EQ(m_effect->CreateCompilerFrontEnd(), compiler);
    EXPECT_EQ(m_effect->GetCurrentCompilerFrontEnd(), compiler);
}

TEST_F(EffectDefaultFontTest, TransparencyComesFromThePageThenTheVertexColoursThenTheAlpha)
{
    const oxa::RefPtr<orvo::Texture> page(orvo_tools::CreateDiffuseTexture(8, 0));
    m_effect->m_texture.Set(page.Get());
    page->SetTransparency(orvo::Texture::TRANSPARENCY_BLENDED);
    EXPECT_TRUE(m_effect->IsSemiTransparent(m_task.Get()));

    // With the page opaque and no vertex colours set, the material's alpha decides. It is still
    // opaque, so the first answer is false.
    page->SetTransparency(orvo::Texture::TRANSPARENCY_NONE);
    EXPECT_FALSE(m_effect->IsSemiTransparent(m_task.Get()));
    // The material's alpha is set directly because no Compile runs here to copy it from the
    // effect's own alpha.
    m_effect->m_material.m_alpha.Set(0.5f);
    EXPECT_TRUE(m_effect->IsSemiTransparent(m_task.Get()));

    // Vertex colours answer before the alpha, either way.
    const oxa::RefPtr<orvo::ArrayVertexColor> colors(orvo::ArrayVertexColor::Create(2, nullptr));
    m_sprites->SetArrayVertexColor(colors.Get());
    // The alpha is still 0.5, yet the answer is false: colours that need no blending settle the
    // question before the alpha is looked at.
    EXPECT_FALSE(m_effect->IsSemiTransparent(m_task.Get()));
    colors->SetNeedsBlending(true);
    EXPECT_TRUE(m_effect->IsSemiTransparent(m_task.Get()));
}

TEST_F(EffectDefaultFontTest, WithoutDefaultResourcesAnEmptyPageIsNoTransparency)
{
    // The last device gone, an empty page reference holds nothing at all.
    m_device.Reset();
    m_effect->m_texture.Set(nullptr);
    ASSERT_EQ(m_effect->m_texture.Get(), nullptr);
    EXPECT_FALSE(m_effect->IsSemiTransparent(m_task.Get()));
    // With no page and no vertex colours the alpha alone decides, so 0.25 turns the answer to
    // true.
    m_effect->m_material.m_alpha.Set(0.25f);
    EXPECT_TRUE(m_effect->IsSemiTransparent(m_task.Get()));
}

TEST_F(EffectDefaultFontTest, TheLastShutdownUnregistersTheEffect)
{
    // Initialisation is counted. This call adds one to the count the test starts with, so the
    // first Shutdown leaves the class registered and the second removes it.
    orvo_tools::Init();
    orvo_tools::Shutdown();
    EXPECT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(EffectDefaultFont::kClassID));
    orvo_tools::Shutdown();
    EXPECT_FALSE(orvo::ResourceParameterizedFactory::IsRegistered(EffectDefaultFont::kClassID));
    // The parameter list is static, shared by all instances, and the last shutdown must empty it
    // as well as unregister the class.
    EXPECT_EQ(EffectDefaultFont::ms_parameterList.GetParamNb(), 0u);
    EXPECT_FALSE(EffectDefaultFont::ms_parameterList.IsInitialized());
}

} // namespace
} // namespace orvo_tools_test
