/*
 * Draws a shadow texture through one or two effects, chosen by the technique number of the
 * registry's ShadowEffect. OnInitialize picks the textures and the light set, and CreateEffect
 * builds the main effect and, for some techniques, a second one. AssignToRenderTasks binds them to
 * two render tasks and remembers the tasks, so that a later CreateEffect can bind its new effects
 * again. The material is registered with the ShadowEffect while shown. The setters find their
 * target by the class of the present effects and do nothing where it does not fit.
 */
#include <ozm_tavik/ShadowEffect.h>
#include <ozm_tavik/ShadowMaterialResource.h>

#include "material/MaterialEffects.h"
#include "resource/SerializedResource.h"

#include <ozm_shaderlib/Effect_ColorBlendLightmapModulateAdd.h>
#include <ozm_shaderlib/ShadowProjection.h>

#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

namespace tavik {

const ozm_base::Class ShadowMaterialResource::ms_class("ShadowMaterialResource", &MaterialResource::ms_class, 0,
                                                       nullptr);

namespace {

// Null without a registry as well as without a shadow effect in it. Callers ask anew each time and
// test the result instead of storing the pointer.
ShadowEffect* CurrentShadowEffect()
{
    TextureBoxMaterialRegistry* registry = TextureBoxMaterialRegistry::Get();
    return registry ? registry->GetShadowEffect() : nullptr;
}

// The effect as class E when it is one, else null.
template <class E>
E* As(orvo::Effect* effect)
{
    return effect && effect->GetClassID() == E::kClassID ? static_cast<E*>(effect) : nullptr;
}

using ShadowProjection = ozm_shaderlib::Effect_ShadowProjection;
using MaskWithLightset = ozm_shaderlib::Effect_ShadowProjectedMaskWithLightset;
using LightmapWithColor = ozm_shaderlib::Effect_ShadowProjectedLightmapWithColor;
using ColorBlendLightmap = ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd;

} // namespace

ShadowMaterialResource::ShadowMaterialResource() = default;

ShadowMaterialResource::~ShadowMaterialResource()
{
    // Covers a material destroyed without Deactivate, so that its registration does not outlive
    // it.
    Unregister();
}

void ShadowMaterialResource::Deactivate()
{
    Unregister();
    MaterialResource::Deactivate();
}

void ShadowMaterialResource::Unregister()
{
    if (ShadowEffect* shadow = CurrentShadowEffect())
        shadow->UnregisterMaterial(this);
}

void ShadowMaterialResource::OnInitialize(std::vector<orvo::Texture*>& textures,
                                          std::vector<LightsetResource*>& lightsets)
{
    m_Textures.clear();
    m_TextureCount = 0;
    m_Lightset = nullptr;
    if (!textures.empty()) {
        m_Textures.emplace_back(textures[0]);
        ++m_TextureCount;
        // A second texture counts only together with a light set, so m_TextureCount == 2
        // guarantees a non-null m_Lightset, which CreateEffect relies on. Textures {A, B} with
        // light sets {null} leave a count of 1. The count stays equal to the size of m_Textures.
        if (textures.size() > 1 && textures[1] && !lightsets.empty() && lightsets[0]) {
            m_Textures.emplace_back(textures[1]);
            m_Lightset = lightsets[0];
            ++m_TextureCount;
        }
    }
    // The first build uses the default technique, whatever the shadow effect asks for;
    // CreateEffect(false) is the call that takes its technique.
    CreateEffect(true);
    m_Initialized = true;
}

void ShadowMaterialResource::CreateEffect(bool plain)
{
    SetEffect(nullptr);
    m_SecondEffect = nullptr;
    ShadowEffect* shadow = CurrentShadowEffect();
    m_Technique = plain || !shadow ? ShadowEffect::kDefaultTechnique : shadow->GetTechnique();
    // True implies a shadow effect and two textures, so the projected branches use both without
    // further tests. Technique 0 or 1 with a single texture falls through to the colour blend
    // branch.
    m_Projected = (m_Technique == 0 || m_Technique == 1) && m_TextureCount == 2 && shadow != nullptr;
    // Both effects were dropped above, so without textures the material has none.
    if (m_Textures.empty())
        return;

    if (m_Projected && m_Technique == 0) {
        auto effect = NewEffect<ShadowProjection>();
        if (effect) {
            effect->m_texture.Set(m_Textures[0].Get());
            effect->m_lightmap.Set(m_Textures[1].Get());
            effect->m_cstOff.Set(shadow->GetConstantColor());
            effect->m_outputBlendSrc.Set(orvo::OUTPUTBLENDARG_SRCALPHA);
            effect->m_outputBlendDst.Set(orvo::OUTPUTBLENDARG_INVSRCALPHA);
            effect->m_debug.Set(false);
        }
        SetEffect(effect.Get());
    } else if (m_Projected) {
        auto mask = NewEffect<MaskWithLightset>();
        if (mask) {
            mask->m_cstOff.Set(shadow->GetConstantColorPacked());
            mask->m_lightmap.Set(m_Textures[1].Get());
            mask->m_isProjecting.Set(true);
        }
        m_SecondEffect = mask.Get();
        // The light map and the projection matrix of this effect are not set here; they come
        // through SetProjectedLightmap and SetProjectionMatrix, as the mask's texture does through
        // SetShadowMask.
        auto effect = NewEffect<LightmapWithColor>();
        if (effect) {
            effect->m_texture.Set(m_Textures[0].Get());
            effect->m_outputBlendSrc.Set(orvo::OUTPUTBLENDARG_SRCALPHA);
            effect->m_outputBlendDst.Set(orvo::OUTPUTBLENDARG_INVSRCALPHA);
            effect->m_isProjecting.Set(true);
            effect->m_isScalingLightmap.Set(false);
        }
        SetEffect(effect.Get());
    } else {
        // The early return leaves at least one texture, so the subtraction cannot wrap: one
        // texture gives 0 light maps, two give 1. A value of 1 also means that m_Lightset is set.
        const uint32_t lightmaps = m_Technique == 4 ? 0u : m_TextureCount - 1u;
        auto effect = NewEffect<ColorBlendLightmap>();
        if (effect) {
            effect->m_texCoordId.Set(0);
            effect->m_additiveLightmapCount.Set(0);
            effect->m_baseTexture.Set(m_Textures[0].Get());
            effect->m_modulateLightmapCount.Set(static_cast<int32_t>(lightmaps));
            if (lightmaps == 1) {
                effect->m_lightmapTextures[0].Set(m_Textures[1].Get());
                effect->m_lightmapFactors[0].Set(m_Lightset->GetColorPackedInvertedIntensity());
                effect->m_lightmapFactorsF32[0].Set(m_Lightset->GetColorInvertedIntensity());
            }
            effect->m_outputBlendSrc.Set(orvo::OUTPUTBLENDARG_SRCALPHA);
            effect->m_outputBlendDst.Set(orvo::OUTPUTBLENDARG_INVSRCALPHA);
            effect->m_hasAlpha.Set(HasAlpha());
        }
        SetEffect(effect.Get());
        // Technique 4 replaces the base by itself and then by its light map.
        if (m_Technique == 4 && m_TextureCount >= 2) {
            if (effect) {
                // ONE and ZERO give source * 1 + frame * 0, overriding the alpha blending set
                // above.
                effect->m_outputBlendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
                effect->m_outputBlendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
            }
            auto second = NewEffect<ColorBlendLightmap>();
            if (second) {
                second->m_texCoordId.Set(0);
                second->m_modulateLightmapCount.Set(0);
                second->m_additiveLightmapCount.Set(0);
                second->m_baseTexture.Set(m_Textures[1].Get());
                second->m_outputBlendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
                second->m_outputBlendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
            }
            m_SecondEffect = second.Get();
        }
    }

    // A rebuild puts the new effects into the tasks already in use. On the first build there are
    // none. Since AssignToRenderTasks records them after initialising, it cannot call Initialize
    // again from here.
    if (m_MainTask && m_SecondTask) {
        AssignToRenderTasks(m_SecondTask.Get(), m_MainTask.Get());
        SetRenderTaskVisibility(m_SecondTask.Get(), m_MainTask.Get(), true);
    }
}

void ShadowMaterialResource::AssignToRenderTasks(orvo::RenderTask* second, orvo::RenderTask* main)
{
    if (!m_Initialized)
        Initialize(GetTextureSources(), GetLightsets());
    if (main) {
        SetSliceType(main, TEXTURE_BOX_SLICE_COLOR);
        main->SetEffect(GetCurrentEffect());
        main->SetVisible(true);
    }
    if (second) {
        second->SetVisible(false);
        if (m_SecondEffect) {
            SetSliceType(second, TEXTURE_BOX_SLICE_LIGHTMAP);
            second->SetEffect(m_SecondEffect.Get());
            second->SetVisible(true);
        }
    }
    // Recorded last: were they set before Initialize, CreateEffect would bind them in the middle
    // of this call.
    m_MainTask = main;
    m_SecondTask = second;
}

void ShadowMaterialResource::SetRenderTaskVisibility(orvo::RenderTask* second, orvo::RenderTask* main, bool visible)
{
    if (main)
        main->SetVisible(visible);
    if (second)
        second->SetVisible(visible && m_SecondEffect.Get() != nullptr);
    ShadowEffect* shadow = CurrentShadowEffect();
    if (!shadow)
        return;
    // The registration follows visible even when both tasks are null.
    if (visible)
        shadow->RegisterMaterial(this);
    else
        shadow->UnregisterMaterial(this);
}

void ShadowMaterialResource::SetTexture(orvo::Texture* texture)
{
    orvo::Effect* main = GetCurrentEffect();
    // The base texture sits in the main effect, so the mask effect is left alone. Outside the
    // projected case, technique 2 is the one that accepts a new texture.
    if (m_Projected) {
        if (auto* projection = As<ShadowProjection>(main))
            projection->m_texture.Set(texture);
        else if (auto* withColor = As<LightmapWithColor>(main))
            withColor->m_texture.Set(texture);
    } else if (m_Technique == 2) {
        if (auto* blend = As<ColorBlendLightmap>(main))
            blend->m_baseTexture.Set(texture);
    }
}

void ShadowMaterialResource::SetProjectionMatrix(const oxa::Matrix44& matrix)
{
    if (!m_Projected)
        return;
    orvo::Effect* main = GetCurrentEffect();
    if (auto* projection = As<ShadowProjection>(main))
        projection->m_projectionMatrix.Set(orvo::F32_4x4(matrix));
    else if (auto* withColor = As<LightmapWithColor>(main))
        withColor->m_projectionMatrix.Set(orvo::F32_4x4(matrix));
    // With technique 1 the mask needs the same matrix as the main effect, or the two would be
    // projected differently.
    if (auto* mask = As<MaskWithLightset>(m_SecondEffect.Get()))
        mask->m_projectionMatrix.Set(orvo::F32_4x4(matrix));
}

void ShadowMaterialResource::SetShadowMask(orvo::Texture* texture)
{
    if (!m_Projected)
        return;
    // Technique 1 keeps the mask in the second effect. Technique 0 has no second effect, and its
    // single projection effect takes the mask itself.
    if (auto* mask = As<MaskWithLightset>(m_SecondEffect.Get()))
        mask->m_mask.Set(texture);
    else if (auto* projection = As<ShadowProjection>(GetCurrentEffect()))
        projection->m_mask.Set(texture);
}

void ShadowMaterialResource::SetProjectedLightmap(orvo::Texture* texture)
{
    if (!m_Projected)
        return;
    orvo::Effect* main = GetCurrentEffect();
    if (auto* projection = As<ShadowProjection>(main))
        projection->m_lightmap.Set(texture);
    else if (auto* withColor = As<LightmapWithColor>(main))
        withColor->m_lightmap.Set(texture);
}

void ShadowMaterialResource::SetDebug(bool debug)
{
    if (!m_Projected || m_Technique != 0)
        return;
    if (auto* projection = As<ShadowProjection>(GetCurrentEffect()))
        projection->m_debug.Set(debug);
}

Resource* ShadowMaterialResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<ShadowMaterialResource>(serializer);
}

} // namespace tavik
