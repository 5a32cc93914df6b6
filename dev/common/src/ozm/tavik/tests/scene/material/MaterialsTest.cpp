/*
 * Tests how each kind of material picks its effects and drives its render tasks. The inputs that
 * decide are the textures and light sets given, the device capabilities, and for shadows the
 * technique. A test makes a material, checks the class and parameters of its effect, then assigns
 * it to a TaskPair and shows or hides it. Showing also registers some materials with the recording
 * registry or its shadow effect, and hiding or deactivating removes them.
 */
#include "scene/material/MaterialFixture.h"

#include <ozm_tavik/BlenderResource.h>
#include <ozm_tavik/LayerExtractResource.h>
#include <ozm_tavik/LightmapModAddResource.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/ShadowMaterialResource.h>
#include <ozm_tavik/ZBoxMaterialResource.h>

#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <ozm_shaderlib/BasicColorEffects.h>
#include <ozm_shaderlib/EffectMultiTexture.h>
#include <ozm_shaderlib/Effect_ColorBlendLightmapModulateAdd.h>
#include <ozm_shaderlib/Effect_CumulModLightmap.h>
#include <ozm_shaderlib/ShadowProjection.h>

#include <orvo/Configuration.h>

#include <gtest/gtest.h>

namespace tavik_material_test {
namespace {

using tavik::BlenderResource;
using tavik::LayerExtractResource;
using tavik::LightmapModAddResource;
using tavik::LightsetResource;
using tavik::ShadowMaterialResource;
using tavik::ZBoxMaterialResource;

class MaterialsTest : public MaterialFixture {};

template <class E>
E* As(orvo::Effect* effect)
{
    // Compares the class identifier before casting. The result is null for a missing effect and
    // for one of another class, so a single check against null covers both.
    return effect && effect->GetClassID() == E::kClassID ? static_cast<E*>(effect) : nullptr;
}

TEST_F(MaterialsTest, BlenderChoosesItsEffectByTheTexturesAndLightSetItHas)
{
    auto* a = AddTexture("a");
    auto* b = AddTexture("b");

    // Two textures but no light set: the first texture alone.
    auto* noSet = Make<BlenderResource>({a, b}, {});
    // Blending needs a light set to supply its factor, so without one the material falls back to
    // drawing a single texture.
    auto* one = As<orvo_shader::Effect_1Tex_Modulate>(noSet->GetEffect());
    ASSERT_NE(one, nullptr);
    // The count tells how many textures are used, 1 here, not how many sources were given, which
    // is 2.
    EXPECT_EQ(noSet->GetTextureCount(), 1);
    EXPECT_EQ(one->m_texture.Get(), TextureOf(a));
    EXPECT_EQ(one->m_addressU.Get(), orvo::TEXTUREADDRESSMODE_CLAMP);
    EXPECT_EQ(Value(one->m_material.m_alpha), 1.0f);
    EXPECT_TRUE(noSet->IsVisible());

    // A null first entry: the second texture is the first taken.
    auto* skipped = Make<BlenderResource>({nullptr, b}, {});
    // Null sources are passed over instead of taking up a texture slot.
    EXPECT_EQ(skipped->GetTexture(), TextureOf(b));

    // No texture: the no-texture effect, transparent and dark.
    auto* none = Make<BlenderResource>({nullptr}, {});
    auto* zero = As<orvo_shader::Effect_0Tex>(none->GetEffect());
    ASSERT_NE(zero, nullptr);
    // The transparency comes from the material alpha of 0; the emitted colour below is black with
    // its own alpha still full.
    EXPECT_EQ(Value(zero->m_material.m_alpha), 0.0f);
    EXPECT_EQ(Packed(zero->m_material.m_emitted), oxa::ColorPacked(0.0f, 0.0f, 0.0f, 1.0f).GetValue());
    // With nothing to draw the material reports itself invisible, although it does have an effect.
    EXPECT_FALSE(none->IsVisible());
    EXPECT_EQ(none->GetTexture(), nullptr);

    // SetTexture replaces stage 0 and texture 0.
    noSet->SetTexture(TextureOf(b));
    // The effect is changed in place, not rebuilt, so the pointer taken at the start of the test
    // shows the new texture.
    EXPECT_EQ(one->m_texture.Get(), TextureOf(b));
    EXPECT_EQ(noSet->GetTexture(), TextureOf(b));
}

TEST_F(MaterialsTest, ZBoxMaterialDrawsItsFirstTextureModulatedByWhite)
{
    auto* depth = AddTexture("depth");
    // The null entry is skipped here too, so the depth texture counts as the first.
    auto* material = Make<ZBoxMaterialResource>({nullptr, depth}, {});
    auto* effect = As<orvo_shader::Effect_1Tex_Modulate>(material->GetEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->m_texture.Get(), TextureOf(depth));
    EXPECT_EQ(Packed(effect->m_material.m_emitted), 0xFFFFFFFFu);
    EXPECT_TRUE(material->IsVisible());
    material->SetTexture(nullptr);
    // Setting a null texture leaves the previous one in use.
    EXPECT_EQ(material->GetTexture(), TextureOf(depth));

    auto* empty = Make<ZBoxMaterialResource>({}, {});
    EXPECT_FALSE(empty->IsVisible());
}

class LayerExtractTest : public MaterialsTest {
protected:
    static void SetProjecting(bool projecting)
    {
        // Writes to the shared configuration. A test calls it before Make, since the capability
        // decides which effect the material gets.
        orvo::Configuration::Get()->caps.directx.per_pixel_projected_textures = projecting;
    }
};

TEST_F(LayerExtractTest, ProjectingDevicesExtractThroughTheMaskOthersDrawTheMask)
{
    auto* mask = AddTexture("mask");
    SetProjecting(true);
    auto* projecting = Make<LayerExtractResource>({mask}, {});
    auto* extract = As<ozm_shaderlib::Effect_ExtractLayer>(projecting->GetEffect());
    ASSERT_NE(extract, nullptr);
    EXPECT_TRUE(projecting->IsProjecting());
    EXPECT_EQ(extract->m_maskTexture.Get(), TextureOf(mask));
    // The mask display is a matter of one colour operation: the first argument is selected in
    // normal use, the second while the mask is shown.
    EXPECT_EQ(extract->m_colorOp.Get(), orvo::TEXTUREOP_SELECTARG1);
    projecting->ShowMask(true);
    EXPECT_EQ(extract->m_colorOp.Get(), orvo::TEXTUREOP_SELECTARG2);
    auto* background = AddTexture("background");
    projecting->SetColorTBoxRender(TextureOf(background));
    // The colour image to extract from comes from outside after initialisation, unlike the mask,
    // which is the material's own source.
    EXPECT_EQ(extract->m_backgroundTexture.Get(), TextureOf(background));

    SetProjecting(false);
    auto* plain = Make<LayerExtractResource>({mask}, {});
    // Without the capability the same source gives another effect, which draws the mask itself
    // with a green emitted colour.
    auto* multi = As<ozm_shaderlib::EffectMultiTexture_1Texture>(plain->GetEffect());
    ASSERT_NE(multi, nullptr);
    EXPECT_FALSE(plain->IsProjecting());
    EXPECT_EQ(multi->m_texture[0].Get(), TextureOf(mask));
    EXPECT_EQ(Packed(multi->m_material.m_emitted), oxa::ColorPacked(0.0f, 1.0f, 0.0f, 1.0f).GetValue());
    EXPECT_EQ(multi->m_filter[0].Get(), orvo::TEXTUREFILTERTYPE_LINEAR);
    plain->ShowMask(true);
    EXPECT_EQ(multi->m_colorOp[0].Get(), orvo::TEXTUREOP_SELECTARG1);

    auto* empty = Make<LayerExtractResource>({nullptr}, {});
    // A list holding just a null counts as no mask, so there is nothing to show.
    EXPECT_FALSE(empty->IsVisible());
}

TEST_F(LayerExtractTest, AVisibleLayerExtractIsOnTheRenderersListUntilHiddenOrDeactivated)
{
    auto* material = Make<LayerExtractResource>({AddTexture("mask")}, {});
    TaskPair tasks;
    material->AssignToRenderTasks(tasks.second.Get(), tasks.main.Get());
    EXPECT_EQ(TaskPair::TypeOf(tasks.main.Get()), tavik::TEXTURE_BOX_SLICE_MASK);
    EXPECT_EQ(tasks.main->GetEffect(), material->GetEffect());
    // Assignment sets the effect and the slice type but neither shows the task nor registers the
    // material. Both wait for SetRenderTaskVisibility.
    EXPECT_FALSE(tasks.main->IsVisible());
    EXPECT_TRUE(m_Registry.layerExtract.empty());

    material->SetRenderTaskVisibility(tasks.second.Get(), tasks.main.Get(), true);
    EXPECT_TRUE(tasks.main->IsVisible());
    EXPECT_EQ(m_Registry.layerExtract.count(material), 1u);
    material->SetRenderTaskVisibility(tasks.second.Get(), tasks.main.Get(), false);
    EXPECT_TRUE(m_Registry.layerExtract.empty());
    // Shown once more so that Deactivate finds a registration to remove; after the hide above the
    // list is already empty.
    material->SetRenderTaskVisibility(tasks.second.Get(), tasks.main.Get(), true);
    material->Deactivate();
    EXPECT_TRUE(m_Registry.layerExtract.empty());
}

class LightmapTest : public MaterialsTest {
protected:
    // The textures are the base, then the modulating light maps, then the adding ones. The light
    // sets follow the same order without an entry for the base, so the set at index 0 belongs to
    // the texture at index 1.
    LightmapModAddResource* Lightmap(uint32_t modulate, uint32_t add, const std::vector<tavik::Resource*>& textures,
                                     const std::vector<LightsetResource*>& sets, bool reduce = false)
    {
        auto* material = new LightmapModAddResource();
        // The counts and the request for two passes are set before Make, because Initialize reads
        // them to split the textures and choose the effects.
        material->TextureModCount(modulate);
        material->TextureAddCount(add);
        material->SetRequestingReduceRenderToTexture(reduce);
        return Make<LightmapModAddResource>(textures, sets, material);
    }
};

TEST_F(LightmapTest, OnePassPointsEachLightMapAtItsLightSetsFactors)
{
    auto* darken = Add("darken", new LightsetResource());
    auto* brighten = Add("brighten", new LightsetResource());
    auto* material =
        Lightmap(1, 1, {AddTexture("base"), AddTexture("lm1"), AddTexture("lm2")}, {darken, brighten});
    auto* effect = As<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>(material->GetEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(material->IsRenderToTexture());
    EXPECT_EQ(effect->m_modulateLightmapCount.Get(), 1);
    EXPECT_EQ(effect->m_additiveLightmapCount.Get(), 1);
    // A modulating light map gets the inverted intensity and an adding one the plain intensity.
    // The effect holds pointers into the light sets, so these checks compare addresses, not
    // colours.
    EXPECT_EQ(effect->m_lightmapFactors[0].Get(), darken->GetColorPackedInvertedIntensity());
    EXPECT_EQ(effect->m_lightmapFactorsF32[0].Get(), darken->GetColorInvertedIntensity());
    // The adding light maps follow the modulating ones in the same array, so with one modulating
    // map the first adding one is at index 1.
    EXPECT_EQ(effect->m_lightmapFactors[1].Get(), brighten->GetColorPackedIntensity());
    EXPECT_EQ(effect->m_outputBlendSrc.Get(), orvo::OUTPUTBLENDARG_SRCALPHA);
    EXPECT_EQ(material->GetTextureListFirstIndex(), 4u);
    EXPECT_TRUE(effect->m_hasAlpha.Get());
    // The first texture tells whether the material has alpha.
    auto* opaque = Lightmap(0, 0, {AddTexture("opaque", gfx_tools::PIXELFORMAT_XRGB_8888)}, {});
    // The opaque format has no alpha channel, while the default format of AddTexture has one.
    EXPECT_FALSE(opaque->HasAlpha());
    EXPECT_FALSE(As<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>(opaque->GetEffect())->m_hasAlpha.Get());

    // An intensity change reaches the effect with no call on the material.
    darken->SetIntensity(oxa::Vector3(0.5f, 1.0f, 1.0f));
    // Inverted, 0.5, 1, 1 becomes 0.5, 0, 0, and 0.5 * 255 is cut to 0x7F. The alpha byte is 00 in
    // this form.
    EXPECT_EQ(effect->m_lightmapFactors[0].Get()->GetValue(), 0x7F000000u);

    TaskPair tasks;
    // Shown beforehand so that the check below proves the assignment hides it.
    tasks.second->SetVisible(true);
    material->AssignToRenderTasks(tasks.second.Get(), tasks.main.Get());
    EXPECT_EQ(tasks.main->GetEffect(), effect);
    EXPECT_TRUE(tasks.main->IsVisible());
    EXPECT_FALSE(tasks.second->IsVisible());
    material->SetRenderTaskVisibility(tasks.second.Get(), tasks.main.Get(), true);
    // Showing a one-pass material leaves the second task hidden, as there is no second pass to
    // draw.
    EXPECT_FALSE(tasks.second->IsVisible());
    // The registry list is for materials that render to a texture, so a one-pass material stays
    // off it even while shown.
    EXPECT_TRUE(m_Registry.lightmap.empty());
}

TEST_F(LightmapTest, AMissingLightSetShiftsTheLaterLightMapsDownAndAFourthIsIgnored)
{
    auto* first = Add("first", new LightsetResource());
    auto* third = Add("third", new LightsetResource());
    auto* fourth = Add("fourth", new LightsetResource());
    auto* lm1 = AddTexture("lm1");
    auto* lm3 = AddTexture("lm3");
    // Of the two modulating maps lm2 has no light set and drops out. Of the two adding maps lm3 is
    // used and lm4, the fourth, is ignored.
    auto* material = Lightmap(2, 2, {AddTexture("base"), lm1, AddTexture("lm2"), lm3, AddTexture("lm4")},
                              {first, nullptr, third, fourth});
    EXPECT_EQ(material->GetActualTextureModCount(), 1u);
    EXPECT_EQ(material->GetActualTextureAddCount(), 1u);
    // What remains is base, lm1 and lm3, in that order.
    ASSERT_EQ(material->GetTextures().size(), 3u);
    auto* effect = As<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>(material->GetEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->m_lightmapTextures[0].Get(), TextureOf(lm1));
    // The light map arrays leave out the base and close the gap of lm2, so lm3 moves to slot 1,
    // right after the one modulating map left.
    EXPECT_EQ(effect->m_lightmapTextures[1].Get(), TextureOf(lm3));
    EXPECT_EQ(effect->m_lightmapFactors[1].Get(), third->GetColorPackedIntensity());
    EXPECT_EQ(material->GetTexturesByLightset().count(fourth), 0u);
    // This index counts in the material's own texture list, where the base is 0 and lm1 is 1, so
    // lm3 is 2 here but 1 in the effect's arrays.
    EXPECT_EQ(material->GetTexturesByLightset().at(third), std::vector<uint32_t>{2});
}

TEST_F(LightmapTest, TwoPassFormDrawsTheCumulativePassOnTheSecondTaskAndRegisters)
{
    auto* darken = Add("darken", new LightsetResource());
    auto* brighten = Add("brighten", new LightsetResource());
    auto* base = AddTexture("base");
    auto* material =
        Lightmap(1, 1, {base, AddTexture("lm1"), AddTexture("lm2")}, {darken, brighten}, true);
    // The last argument asked for the reduced form, which splits the work between two effects in
    // place of one.
    EXPECT_TRUE(material->IsRenderToTexture());
    auto* cumulative = As<ozm_shaderlib::Effect_CumulModLightmap>(material->GetCumulativeEffect());
    auto* projected = As<ozm_shaderlib::Effect_LightmapProjectedModAdd>(material->GetProjectedEffect());
    ASSERT_NE(cumulative, nullptr);
    ASSERT_NE(projected, nullptr);
    EXPECT_EQ(cumulative->m_modulateLightmapCount.Get(), 1);
    // The modulating maps go to the cumulative effect and the adding ones to the projected effect.
    // Each therefore starts its factors at index 0, where the one-pass effect would have brighten
    // at index 1.
    EXPECT_EQ(cumulative->m_lightmapFactors[0].Get(), darken->GetColorPackedInvertedIntensity());
    EXPECT_EQ(projected->m_modulateLightmapCount.Get(), 1);
    EXPECT_EQ(projected->m_lightmapFactors[0].Get(), brighten->GetColorPackedIntensity());
    EXPECT_EQ(projected->m_baseTexture.Get(), TextureOf(base));

    TaskPair tasks;
    material->AssignToRenderTasks(tasks.second.Get(), tasks.main.Get());
    EXPECT_EQ(tasks.main->GetEffect(), projected);
    EXPECT_EQ(tasks.second->GetEffect(), cumulative);
    // The slice type marks the second task as the light map pass, while the main task stays a
    // colour slice.
    EXPECT_EQ(TaskPair::TypeOf(tasks.second.Get()), tavik::TEXTURE_BOX_SLICE_LIGHTMAP);
    EXPECT_EQ(TaskPair::TypeOf(tasks.main.Get()), tavik::TEXTURE_BOX_SLICE_COLOR);
    // The one-pass form shows its main task on assignment; this form waits until it is shown and
    // registered.
    EXPECT_FALSE(tasks.main->IsVisible());
    material->SetRenderTaskVisibility(tasks.second.Get(), tasks.main.Get(), true);
    EXPECT_TRUE(tasks.main->IsVisible());
    EXPECT_TRUE(tasks.second->IsVisible());
    EXPECT_EQ(m_Registry.lightmap.count(material), 1u);

    auto* cumul = AddTexture("cumul");
    material->SetCumulModulateLightmapTex(TextureOf(cumul));
    // The accumulated light and the base are separate inputs of the projected effect: this call
    // sets the first, SetTexture below replaces the second.
    EXPECT_EQ(projected->m_cumulModulate.Get(), TextureOf(cumul));
    material->SetTexture(TextureOf(cumul));
    EXPECT_EQ(projected->m_baseTexture.Get(), TextureOf(cumul));

    material->SetRenderTaskVisibility(tasks.second.Get(), tasks.main.Get(), false);
    EXPECT_TRUE(m_Registry.lightmap.empty());
    // Registered again so that the check after Deactivate has something to prove.
    material->SetRenderTaskVisibility(tasks.second.Get(), tasks.main.Get(), true);
    material->Deactivate();
    EXPECT_TRUE(m_Registry.lightmap.empty());

    // With no modulating light map the second task stays hidden.
    auto* addOnly = Lightmap(0, 1, {AddTexture("base2"), AddTexture("lm3")}, {brighten}, true);
    TaskPair more;
    addOnly->AssignToRenderTasks(more.second.Get(), more.main.Get());
    addOnly->SetRenderTaskVisibility(more.second.Get(), more.main.Get(), true);
    EXPECT_TRUE(more.main->IsVisible());
    EXPECT_FALSE(more.second->IsVisible());

    // A panel material not drawn into a slice goes back to one pass.
    addOnly->SetPanelMaterial(true, false);
    // The change comes after initialisation, so the one-pass effect has to be available at this
    // point and not just when the material is first built.
    EXPECT_FALSE(addOnly->IsRenderToTexture());
    EXPECT_NE(As<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>(addOnly->GetOnePassEffect()), nullptr);
}

class ShadowTest : public MaterialsTest {
protected:
    // A device that can do every technique: none is refused.
    void SetUp() override
    {
        MaterialsTest::SetUp();
        // Set after the base class has prepared the device and before any material exists, as the
        // capabilities limit which techniques a material may use.
        Config().caps.directx.per_pixel_projected_textures = true;
        Config().caps.min_max.max_texture_stages = 4;
    }
    ShadowMaterialResource* Shadow(bool withLightmap)
    {
        // The names differ between the two forms, so one test could make both in the same context.
        // Without a light map the light set is added but not given to the material.
        auto* set = Add(withLightmap ? "set" : "unused", new LightsetResource());
        if (withLightmap)
            return Make<ShadowMaterialResource>({AddTexture("base"), AddTexture("lm")}, {set});
        return Make<ShadowMaterialResource>({AddTexture("base1")}, {});
    }
};

TEST_F(ShadowTest, DrawsWithoutShadowUntilTheTechniqueIsSet)
{
    // Set before the material exists and while none is registered. The material below is not
    // shown, so it stays at technique 2 and does not pick up this 0.
    m_Registry.shadow.SetTechnique(0);
    ShadowMaterialResource* material = Shadow(true);
    EXPECT_EQ(material->GetTechnique(), 2u);
    EXPECT_FALSE(material->IsProjected());
    auto* plain = As<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>(material->GetMainEffect());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_modulateLightmapCount.Get(), 1);
    // Without a shadow the material draws in one pass, so there is no second effect at all.
    EXPECT_EQ(material->GetSecondEffect(), nullptr);
}

TEST_F(ShadowTest, TechniquesSelectTheEffectsAndASwitchShowsTheMaskPassAtOnce)
{
    ShadowMaterialResource* material = Shadow(true);
    TaskPair tasks;
    material->AssignToRenderTasks(tasks.second.Get(), tasks.main.Get());
    material->SetRenderTaskVisibility(tasks.second.Get(), tasks.main.Get(), true);
    // Being shown is what registers the material with the shadow effect, and registration is what
    // lets the switches below reach it.
    EXPECT_TRUE(m_Registry.shadow.IsRegistered(material));
    EXPECT_FALSE(tasks.second->IsVisible());

    // One call on the shadow effect updates the material and both tasks, with no new assignment.
    // For that reason the effects are read from the tasks again after each switch.
    m_Registry.shadow.SetTechnique(0);
    EXPECT_TRUE(material->IsProjected());
    auto* projection = As<ozm_shaderlib::Effect_ShadowProjection>(tasks.main->GetEffect());
    ASSERT_NE(projection, nullptr);
    // The effect points at the colour inside the shadow effect, so a later change of that colour
    // needs no call on the material.
    EXPECT_EQ(projection->m_cstOff.Get(), m_Registry.shadow.GetConstantColor());
    material->SetDebug(true);
    EXPECT_TRUE(projection->m_debug.Get());

    // Technique 1 needs a mask pass. The second task gets its effect and becomes visible at once,
    // because the material is already shown.
    m_Registry.shadow.SetTechnique(1);
    EXPECT_NE(As<ozm_shaderlib::Effect_ShadowProjectedLightmapWithColor>(tasks.main->GetEffect()), nullptr);
    auto* mask = As<ozm_shaderlib::Effect_ShadowProjectedMaskWithLightset>(tasks.second->GetEffect());
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(tasks.second->IsVisible());
    EXPECT_EQ(TaskPair::TypeOf(tasks.second.Get()), tavik::TEXTURE_BOX_SLICE_LIGHTMAP);
    // This effect takes the packed form of the same colour, where the projection effect takes the
    // unpacked one.
    EXPECT_EQ(mask->m_cstOff.Get(), m_Registry.shadow.GetConstantColorPacked());
    auto* shadowMask = AddTexture("shadow_mask");
    material->SetShadowMask(TextureOf(shadowMask));
    EXPECT_EQ(mask->m_mask.Get(), TextureOf(shadowMask));

    m_Registry.shadow.SetTechnique(4);
    auto* replace = As<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>(tasks.main->GetEffect());
    ASSERT_NE(replace, nullptr);
    // Here the main effect has no light map to modulate with and an output source factor of one;
    // the light map effect is on the second task instead.
    EXPECT_EQ(replace->m_modulateLightmapCount.Get(), 0);
    EXPECT_EQ(replace->m_outputBlendSrc.Get(), orvo::OUTPUTBLENDARG_ONE);
    EXPECT_NE(As<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>(tasks.second->GetEffect()), nullptr);
    EXPECT_TRUE(tasks.second->IsVisible());

    m_Registry.shadow.SetTechnique(2);
    // Back at technique 2 there is a single pass again, so the second task is hidden although the
    // material itself is still shown.
    EXPECT_FALSE(tasks.second->IsVisible());
    material->SetRenderTaskVisibility(tasks.second.Get(), tasks.main.Get(), false);
    EXPECT_FALSE(m_Registry.shadow.IsRegistered(material));
    EXPECT_FALSE(tasks.main->IsVisible());
    // A hidden material no longer follows the technique.
    m_Registry.shadow.SetTechnique(0);
    // Hiding removed the material from the shadow effect's list, so the switch to 0 passes it by
    // and it keeps the 2 it had.
    EXPECT_EQ(material->GetTechnique(), 2u);
    EXPECT_FALSE(tasks.main->IsVisible());
}

TEST_F(ShadowTest, OneTextureIsNeverProjected)
{
    ShadowMaterialResource* material = Shadow(false);
    TaskPair tasks;
    material->AssignToRenderTasks(tasks.second.Get(), tasks.main.Get());
    material->SetRenderTaskVisibility(tasks.second.Get(), tasks.main.Get(), true);
    // These are the two techniques that project in the test above. With one texture and no light
    // map the material keeps the plain effect and one pass under both.
    for (uint32_t technique : {0u, 1u}) {
        m_Registry.shadow.SetTechnique(technique);
        EXPECT_FALSE(material->IsProjected());
        EXPECT_NE(As<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>(tasks.main->GetEffect()), nullptr);
        EXPECT_FALSE(tasks.second->IsVisible());
    }
    material->Deactivate();
    // The material was still shown, so it is Deactivate that takes it off the list.
    EXPECT_EQ(m_Registry.shadow.GetMaterialCount(), 0u);
}

TEST_F(MaterialsTest, TextureBoxEffectsAskForScratchBuffers)
{
    tavik::ShadowEffect shadow;
    // Filled with zeros, so a first size above 0 must have been written by the call. The array has
    // room for the maximum number of buffers, which the count is checked against first.
    float sizes[tavik::TextureBoxRenderEffect::kMaxScratchBuffers] = {};
    EXPECT_LE(shadow.GetNbrOfScratchBuffers(), tavik::TextureBoxRenderEffect::kMaxScratchBuffers);
    shadow.GetScratchBuffersSizes(sizes);
    EXPECT_GT(sizes[0], 0.0f);
    EXPECT_EQ(shadow.GetTechnique(), tavik::ShadowEffect::kDefaultTechnique);
    // The materials read the off constant, 1 - off, in place.
    shadow.SetIntensityOff(oxa::Vector3(0.75f, 0.75f, 0.75f));
    // With an off intensity of 0.75 the constant is 1 - 0.75 = 0.25.
    EXPECT_FLOAT_EQ(shadow.GetConstantColor()->r, 0.25f);
    // The packed copy follows the same change: 0.25 * 255 = 63.75 is cut to 63, or 0x3F, in each
    // colour channel, with alpha at 0xFF.
    EXPECT_EQ(shadow.GetConstantColorPacked()->GetValue(), 0x3F3F3FFFu);
}

} // namespace
} // namespace tavik_material_test
