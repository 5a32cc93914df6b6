/*
 * Lights a base texture with up to three light maps, some modulating and the rest additive, each
 * scaled by its light set. OnInitialize pairs textures with light sets, and CreateEffect then
 * builds either one effect that does it all or two: a cumulative one for the modulating maps and a
 * projected one that adds the rest. m_RenderToTexture records that choice, and the task, panel and
 * setter methods follow it. In two-pass mode the material is also registered with the texture box
 * registry while visible. SetPanel can change the mode, so it hides the tasks, rebuilds the
 * effects and then shows the tasks again.
 */
#include <ozm_tavik/LightmapModAddResource.h>

#include "geometry/GeometryVisitors.h"
#include "material/MaterialEffects.h"
#include "resource/SerializedResource.h"

#include <ozm_shaderlib/Effect_ColorBlendLightmapModulateAdd.h>
#include <ozm_shaderlib/Effect_CumulModLightmap.h>

#include <ozm_tavik/GeometryRenderMethod.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/TextureBoxRenderMethod.h>

#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

#include <base/Serializer.h>

#include <algorithm>

namespace tavik {

const ozm_base::Class LightmapModAddResource::ms_class("LightmapModAddResource", &MaterialResource::ms_class, 0,
                                                       nullptr);

LightmapModAddResource::LightmapModAddResource() = default;

LightmapModAddResource::~LightmapModAddResource()
{
    // The registry was given the bare this pointer, so a material still registered must be taken
    // out before it goes.
    Unregister();
}

void LightmapModAddResource::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    // The total includes the base texture. Only the total and the modulating count are stored; the
    // additive count is derived from them when reading. Both must keep this order, ahead of the
    // textures and light sets.
    uint32_t total = static_cast<uint32_t>(GetTextureSources().size());
    uint32_t modulate = m_TextureModCount;
    serializer.Serialize(total);
    serializer.Serialize(modulate);
    if (serializer.IsReading()) {
        // A record declaring more modulating light maps than it has light
        // maps adds none rather than wrapping the count around.
        m_TextureModCount = modulate;
        // The extra 1 is the base texture: a total of 4 with 2 modulating leaves 4 - 2 - 1 = 1
        // additive map. With a total of 3 and 2 modulating the result is 0.
        m_TextureAddCount = total > modulate ? total - modulate - 1 : 0;
    }
    SerializeTextures(serializer);
    SerializeLightsets(serializer);
}

void LightmapModAddResource::Deactivate()
{
    Unregister();
    MaterialResource::Deactivate();
}

void LightmapModAddResource::Unregister()
{
    // The flag lets Deactivate, the destructor and hiding call this in any order, with the
    // registry told once per registration.
    if (!m_Registered)
        return;
    m_Registered = false;
    if (TextureBoxMaterialRegistry* registry = TextureBoxMaterialRegistry::Get())
        registry->UnRegisterLighmapModAddNoRenderToTexResource(this);
}

orvo::Texture* LightmapModAddResource::GetTexture()
{
    return m_Textures.empty() ? nullptr : m_Textures[0].Get();
}

void LightmapModAddResource::SetPanelMaterial(bool panel, bool inSlice)
{
    // Both flags feed the choice of mode in CreateEffect, so effects already built are out of date
    // and are made again. Before initialization nothing needs rebuilding, as OnInitialize calls
    // CreateEffect itself. Render tasks that hold the old effects must be given the new ones
    // afterwards, as SetPanel does.
    m_IsPanelMaterial = panel;
    m_PanelInSlice = panel && inSlice;
    if (m_Initialized)
        CreateEffect();
}

void LightmapModAddResource::OnInitialize(std::vector<orvo::Texture*>& textures,
                                          std::vector<LightsetResource*>& lightsets)
{
    // The lists are appended to below, so a repeated initialization must start from empty ones.
    m_Textures.clear();
    m_LightmapLightsets.clear();
    m_TexturesByLightset.clear();
    m_ActualModCount = m_TextureModCount;
    m_ActualAddCount = m_TextureAddCount;
    // Slot 0 is kept for the base texture even if that entry is null, so the light maps start at
    // index 1 in either case.
    if (!textures.empty())
        m_Textures.emplace_back(textures[0]);

    uint32_t taken = 0;
    // Light map pair + 1 belongs to light set pair. Incomplete pairs are skipped and the lists
    // close up, so m_Textures[k] still goes with m_LightmapLightsets[k - 1]. For example, with 2
    // modulating and 1 additive map, if the second map is null, pairs 0 and 2 are taken, the
    // modulating count drops to 1, and the last map moves to index 2 as the additive one.
    for (uint32_t pair = 0; pair < kMaxLightmaps && pair + 1 < textures.size() && pair < lightsets.size(); ++pair) {
        orvo::Texture* texture = textures[pair + 1];
        LightsetResource* lightset = lightsets[pair];
        if (texture && lightset) {
            m_Textures.emplace_back(texture);
            m_LightmapLightsets.push_back(lightset);
            // Stores the index within m_Textures, not the pair number; a light set that serves
            // several light maps collects several indices.
            m_TexturesByLightset[lightset].push_back(static_cast<uint32_t>(m_Textures.size() - 1));
            ++taken;
        } else if (pair < m_TextureModCount) {
            m_ActualModCount -= m_ActualModCount ? 1 : 0;
        } else {
            m_ActualAddCount -= m_ActualAddCount ? 1 : 0;
        }
    }
    // The effects read exactly the light maps taken: light maps past the
    // third, or counts the record overstated, are dropped.
    m_ActualModCount = std::min(m_ActualModCount, taken);
    m_ActualAddCount = taken - m_ActualModCount;

    CreateEffect();
    m_Initialized = true;
}

void LightmapModAddResource::CreateEffect()
{
    m_OnePassEffect = nullptr;
    m_CumulativeEffect = nullptr;
    m_ProjectedEffect = nullptr;
    // Two passes are used only on request, and for a panel only if it lies in the slice layer. A
    // panel outside it gets the one-pass effect whatever was requested.
    m_RenderToTexture = m_RequestingReduceRenderToTexture && (!m_IsPanelMaterial || m_PanelInSlice);
    if (m_Textures.empty()) {
        SetEffect(nullptr);
        return;
    }
    if (m_RenderToTexture)
        CreateTwoPassEffects();
    else
        CreateOnePassEffect();
    // Only the effect meant for the main task becomes the material's effect; the cumulative one is
    // handed to the second task separately.
    SetEffect(m_RenderToTexture ? m_ProjectedEffect.Get() : m_OnePassEffect.Get());
}

void LightmapModAddResource::CreateTwoPassEffects()
{
    oxa::RefPtr<ozm_shaderlib::Effect_CumulModLightmapBase> cumulative;
    // The panel variant also takes the base texture, which the plain cumulative effect is not
    // given.
    if (m_IsPanelMaterial) {
        auto withAlpha = NewEffect<ozm_shaderlib::Effect_CumulModLightmapWithAlpha>();
        if (withAlpha)
            withAlpha->m_baseTexture.Set(m_Textures[0].Get());
        cumulative = withAlpha.Get();
    } else {
        cumulative = NewEffect<ozm_shaderlib::Effect_CumulModLightmap>().Get();
    }
    if (cumulative) {
        cumulative->m_texCoordId.Set(0);
        cumulative->m_modulateLightmapCount.Set(static_cast<int32_t>(m_ActualModCount));
        // k counts from 1 because index 0 is the base texture, while the effect's arrays and the
        // light set list count from 0. Modulating maps take the inverted intensity, unlike the
        // additive ones.
        for (uint32_t k = 1; k <= m_ActualModCount; ++k) {
            LightsetResource* lightset = m_LightmapLightsets[k - 1];
            cumulative->m_lightmapTextures[k - 1].Set(m_Textures[k].Get());
            cumulative->m_lightmapFactors[k - 1].Set(lightset->GetColorPackedInvertedIntensity());
            cumulative->m_lightmapFactorsF32[k - 1].Set(lightset->GetColorInvertedIntensity());
        }
    }
    m_CumulativeEffect = cumulative.Get();

    auto projected = NewEffect<ozm_shaderlib::Effect_LightmapProjectedModAdd>();
    if (projected) {
        projected->m_baseTexture.Set(m_Textures[0].Get());
        projected->m_texCoordId.Set(0);
        // The count matches the loop below, which fills this effect with the additive maps only;
        // the modulating ones went to the cumulative effect.
        projected->m_modulateLightmapCount.Set(static_cast<int32_t>(m_ActualAddCount));
        // Stays empty until SetCumulModulateLightmapTex supplies the result of the first pass, and
        // is empty again after each rebuild.
        projected->m_cumulModulate.Set(nullptr);
        for (uint32_t j = 1; j <= m_ActualAddCount; ++j) {
            // The additive maps follow the modulating ones in m_Textures: with 1 modulating and 2
            // additive, j = 1 gives k = 2, which fills entry 0 from light set 1.
            const uint32_t k = m_ActualModCount + j;
            projected->m_lightmapTextures[j - 1].Set(m_Textures[k].Get());
            projected->m_lightmapFactors[j - 1].Set(m_LightmapLightsets[k - 1]->GetColorPackedIntensity());
        }
    }
    m_ProjectedEffect = projected.Get();
}

void LightmapModAddResource::CreateOnePassEffect()
{
    auto effect = NewEffect<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>();
    if (effect) {
        effect->m_texCoordId.Set(0);
        effect->m_modulateLightmapCount.Set(static_cast<int32_t>(m_ActualModCount));
        effect->m_additiveLightmapCount.Set(static_cast<int32_t>(m_ActualAddCount));
        effect->m_baseTexture.Set(m_Textures[0].Get());
        for (uint32_t k = 1; k < m_Textures.size() && k <= kMaxLightmaps; ++k) {
            LightsetResource* lightset = m_LightmapLightsets[k - 1];
            // The modulating maps come first in the list: with 2 modulating and 1 additive, k = 1
            // and 2 take inverted intensities and k = 3 the plain one. The packed and the float
            // factor must follow the same choice.
            const bool modulating = k <= m_ActualModCount;
            effect->m_lightmapTextures[k - 1].Set(m_Textures[k].Get());
            effect->m_lightmapFactors[k - 1].Set(modulating ? lightset->GetColorPackedInvertedIntensity()
                                                            : lightset->GetColorPackedIntensity());
            effect->m_lightmapFactorsF32[k - 1].Set(modulating ? lightset->GetColorInvertedIntensity()
                                                               : lightset->GetColorIntensity());
        }
        effect->m_outputBlendSrc.Set(orvo::OUTPUTBLENDARG_SRCALPHA);
        effect->m_outputBlendDst.Set(orvo::OUTPUTBLENDARG_INVSRCALPHA);
        effect->m_hasAlpha.Set(HasAlpha());
    }
    m_OnePassEffect = effect.Get();
}

void LightmapModAddResource::AssignToRenderTasks(orvo::RenderTask* second, orvo::RenderTask* main)
{
    // The effects do not exist before initialization, so it is done here if the tasks arrive
    // first.
    if (!m_Initialized)
        Initialize(GetTextureSources(), GetLightsets());
    if (main) {
        SetSliceType(main, TEXTURE_BOX_SLICE_COLOR);
        main->SetEffect(m_RenderToTexture ? m_ProjectedEffect.Get() : m_OnePassEffect.Get());
    }
    if (m_RenderToTexture) {
        if (second) {
            SetSliceType(second, TEXTURE_BOX_SLICE_LIGHTMAP);
            second->SetEffect(m_CumulativeEffect.Get());
        }
        // In two-pass mode visibility is left to SetRenderTaskVisibility, which also handles the
        // registration.
        return;
    }
    if (main)
        main->SetVisible(true);
    // The one-pass effect already holds the modulating and additive maps, so the second task has
    // nothing to draw.
    if (second)
        second->SetVisible(false);
}

void LightmapModAddResource::SetRenderTaskVisibility(orvo::RenderTask* second, orvo::RenderTask* main,
                                                     bool visible)
{
    if (main)
        main->SetVisible(visible);
    // The second task only accumulates modulating maps; with none, or in one-pass mode, it stays
    // hidden even when the material is shown.
    if (second)
        second->SetVisible(visible && m_RenderToTexture && m_ActualModCount != 0);
    // One-pass materials are not registered. This return also comes before Unregister, so a
    // registered material has to be hidden while m_RenderToTexture is still true.
    if (!m_RenderToTexture)
        return;
    if (visible) {
        m_Registered = true;
        if (TextureBoxMaterialRegistry* registry = TextureBoxMaterialRegistry::Get())
            registry->RegisterLighmapModAddNoRenderToTexResource(this);
    } else {
        Unregister();
    }
}

void LightmapModAddResource::SetPanel(PanelResource* panel)
{
    if (!panel)
        return;
    orvo::RenderTask* main = panel->GetRenderTask();
    orvo::RenderTask* second = panel->GetLightmapRenderTask();
    // Hidden before SetPanelMaterial, which may turn two-pass mode off: hiding afterwards would
    // return early and leave the material registered.
    SetRenderTaskVisibility(second, main, false);
    // The layer just behind the panorama's slices: the panel is drawn into
    // them.
    constexpr uint32_t kSliceLayer = 4;
    const bool inSlice = panel->GetLayerIndex() == kSliceLayer;
    // Set before the initialization below, so that the first effects are already built for a
    // panel. If the material is initialized already, this call rebuilds them.
    SetPanelMaterial(true, inSlice);
    if (!m_Initialized)
        Initialize(GetTextureSources(), GetLightsets());
    for (Video* video : GetVideos()) {
        if (video)
            video->Panel(panel);
    }
    // The module may be absent; the panel's tasks then keep the render method they have.
    const OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    if (inSlice) {
        panel->SetLayerNodeType(Node::LAYER_NODE_TEXTURE_BOX);
        TextureBoxRenderMethod* method = module ? module->GetTextureBoxRenderMethod() : nullptr;
        if (m_RenderToTexture && second) {
            ExternalDataOf<TextureBoxSliceExternalData>(second, true);
            SetSliceType(second, TEXTURE_BOX_SLICE_LIGHTMAP);
            second->SetEffect(m_CumulativeEffect.Get());
            if (method)
                second->SetRenderMethod(method);
        }
        if (main) {
            ExternalDataOf<TextureBoxSliceExternalData>(main, true);
            main->SetEffect(m_RenderToTexture ? m_ProjectedEffect.Get() : m_OnePassEffect.Get());
            // Marks the task as a panel within the slices, where AssignToRenderTasks would mark it
            // as a colour slice.
            SetSliceType(main, TEXTURE_BOX_SLICE_PANEL);
            if (method)
                main->SetRenderMethod(method);
        }
    } else {
        panel->SetLayerNodeType(Node::LAYER_NODE_PANEL);
        if (second)
            second->SetVisible(false);
        if (main) {
            if (GeometryRenderMethod* method = module ? module->GetGeometryRenderMethod() : nullptr)
                main->SetRenderMethod(method);
            // A panel outside the slice layer is never in two-pass mode, so the one-pass effect is
            // the one that was built.
            main->SetEffect(m_OnePassEffect.Get());
        }
    }
    // Comes last, once effects and render methods are in place. In two-pass mode it also registers
    // the material again after the hiding above.
    SetRenderTaskVisibility(second, main, true);
}

void LightmapModAddResource::SetTexture(orvo::Texture* texture)
{
    // CreateEffect clears the pointers and then fills those of the chosen mode, each with the
    // effect type cast to here. The test for null covers a material with no textures or an effect
    // that could not be made.
    if (m_RenderToTexture) {
        if (auto* projected = static_cast<ozm_shaderlib::Effect_LightmapProjectedModAdd*>(m_ProjectedEffect.Get()))
            projected->m_baseTexture.Set(texture);
    } else if (auto* onePass =
                   static_cast<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd*>(m_OnePassEffect.Get())) {
        onePass->m_baseTexture.Set(texture);
    }
}

void LightmapModAddResource::SetProjectionMatrix(const oxa::Matrix44& matrix)
{
    // Null in one-pass mode, where the matrix is not needed. A rebuild makes a new projected
    // effect, so the matrix has to be given again after it.
    if (auto* projected = static_cast<ozm_shaderlib::Effect_LightmapProjectedModAdd*>(m_ProjectedEffect.Get()))
        projected->m_cameraProjection.Set(orvo::F32_4x4(matrix));
}

// Hands the texture with the accumulated modulating maps to the projected effect; in one-pass mode
// there is no such effect and the call does nothing.
void LightmapModAddResource::SetCumulModulateLightmapTex(orvo::Texture* texture)
{
    if (auto* projected = static_cast<ozm_shaderlib::Effect_LightmapProjectedModAdd*>(m_ProjectedEffect.Get()))
        projected->m_cumulModulate.Set(texture);
}

Resource* LightmapModAddResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<LightmapModAddResource>(serializer);
}

} // namespace tavik
