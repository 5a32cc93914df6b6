/*
 * Makes a material that draws a layer's mask texture and, where the hardware can project textures
 * per pixel, can switch to a projected background texture. OnInitialize chooses between that
 * projecting effect and a plain one-texture fallback. The material is in the texture box registry
 * while it is shown: SetRenderTaskVisibility adds and removes it, and Deactivate and the
 * destructor remove it too. The setters at the end reach the projecting effect through a checked
 * cast and do nothing with the fallback.
 */
#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/LayerExtractResource.h>

#include "material/MaterialEffects.h"
#include "resource/SerializedResource.h"

#include <ozm_shaderlib/BasicColorEffects.h>
#include <ozm_shaderlib/EffectMultiTexture.h>

#include <orvo/Configuration.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

namespace tavik {

const ozm_base::Class LayerExtractResource::ms_class("LayerExtractResource", &MaterialResource::ms_class, 0,
                                                     nullptr);

LayerExtractResource::LayerExtractResource() = default;

LayerExtractResource::~LayerExtractResource()
{
    // The registry is given the bare this pointer, so it must be told before the object goes.
    Unregister();
}

void LayerExtractResource::Deactivate()
{
    Unregister();
    MaterialResource::Deactivate();
}

void LayerExtractResource::Unregister()
{
    // No flag records whether this material was registered, so the call is made even if it was
    // never shown. The registry itself may not exist, hence the test.
    if (TextureBoxMaterialRegistry* registry = TextureBoxMaterialRegistry::Get())
        registry->UnRegisterLayerExtractResource(this);
}

void LayerExtractResource::OnInitialize(std::vector<orvo::Texture*>& textures, std::vector<LightsetResource*>&)
{
    // Cleared first so that a second initialization without a texture does not keep the earlier
    // one.
    m_TextureCount = 0;
    m_Texture = nullptr;
    if (!textures.empty() && textures[0]) {
        m_Texture = textures[0];
        m_TextureCount = 1;
    }
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    // Without a configuration the capability counts as absent and the fallback effect is used.
    m_Projecting = configuration && configuration->caps.directx.per_pixel_projected_textures;
    if (m_TextureCount == 0) {
        SetEffect(nullptr);
        return;
    }
    if (m_Projecting) {
        auto effect = NewEffect<ozm_shaderlib::Effect_ExtractLayer>();
        if (effect) {
            effect->m_maskTexture.Set(m_Texture.Get());
            // SELECTARG1 is also what ShowMask(false) sets, so a new effect starts in the state of
            // a hidden mask.
            effect->m_colorOp.Set(orvo::TEXTUREOP_SELECTARG1);
        }
        SetEffect(effect.Get());
        return;
    }
    // The fallback reads the mask texture through UV channel 0 with an identity matrix, so it
    // needs no projection matrix or background texture.
    auto effect = NewEffect<ozm_shaderlib::EffectMultiTexture_1Texture>();
    if (effect) {
        SetEmissiveAlphaBlended(*effect, 0.0f, 1.0f, 0.0f, 0.0f);
        effect->m_uvChannel[0].Set(0);
        effect->m_colorOp[0].Set(orvo::TEXTUREOP_SELECTARG1);
        effect->m_alphaOp[0].Set(orvo::TEXTUREOP_SELECTARG1);
        effect->m_texCoordMatrix[0].Set(orvo::F32_4x4(oxa::Matrix44::Identity));
        effect->m_texture[0].Set(m_Texture.Get());
        effect->m_addressU[0].Set(orvo::TEXTUREADDRESSMODE_CLAMP);
        effect->m_addressV[0].Set(orvo::TEXTUREADDRESSMODE_CLAMP);
        effect->m_filter[0].Set(orvo::TEXTUREFILTERTYPE_LINEAR);
    }
    SetEffect(effect.Get());
}

void LayerExtractResource::AssignToRenderTasks(orvo::RenderTask*, orvo::RenderTask* main)
{
    // Only the main task is used; the second task is left as it is.
    if (!main)
        return;
    SetSliceType(main, TEXTURE_BOX_SLICE_MASK);
    main->SetEffect(GetEffect());
}

void LayerExtractResource::SetRenderTaskVisibility(orvo::RenderTask* second, orvo::RenderTask* main, bool visible)
{
    MaterialResource::SetRenderTaskVisibility(second, main, visible);
    if (TextureBoxMaterialRegistry* registry = TextureBoxMaterialRegistry::Get()) {
        if (visible)
            registry->RegisterLayerExtractResource(this);
        else
            registry->UnRegisterLayerExtractResource(this);
    }
}

namespace {

ozm_shaderlib::Effect_ExtractLayer* ExtractLayerOf(orvo::Effect* effect)
{
    if (!effect || effect->GetClassID() != ozm_shaderlib::Effect_ExtractLayer::kClassID)
        return nullptr;
    // The class ID test is what makes this static_cast valid: the current effect may also be the
    // one-texture fallback, or null when there is no texture.
    return static_cast<ozm_shaderlib::Effect_ExtractLayer*>(effect);
}

} // namespace

void LayerExtractResource::ShowMask(bool show)
{
    if (!m_Projecting)
        return;
    if (auto* effect = ExtractLayerOf(GetCurrentEffect()))
        effect->m_colorOp.Set(show ? orvo::TEXTUREOP_SELECTARG2 : orvo::TEXTUREOP_SELECTARG1);
}

// May be called whichever effect was chosen: with the fallback or no effect the cast gives null
// and the texture is dropped.
void LayerExtractResource::SetColorTBoxRender(orvo::Texture* texture)
{
    if (auto* effect = ExtractLayerOf(GetCurrentEffect()))
        effect->m_backgroundTexture.Set(texture);
}

void LayerExtractResource::SetProjectionMatrix(const oxa::Matrix44& matrix)
{
    if (auto* effect = ExtractLayerOf(GetCurrentEffect()))
        effect->m_projectionMatrix.Set(orvo::F32_4x4(matrix));
}

Resource* LayerExtractResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<LayerExtractResource>(serializer);
}

} // namespace tavik
