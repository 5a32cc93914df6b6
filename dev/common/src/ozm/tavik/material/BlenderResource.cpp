/*
 * Shows up to two textures as a purely emissive material and blends them by the intensity of a
 * light set. OnInitialize packs the usable textures, picks the effect for their number and
 * connects the light set; after that OnLightsetIntensityChanged feeds the blend factor. The
 * methods share m_TextureCount, which tells which effect was made and which texture slots count.
 */
#include <ozm_tavik/BlenderResource.h>
#include <ozm_tavik/EffectParameters.h>

#include "material/MaterialEffects.h"
#include "resource/SerializedResource.h"

#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <orvo_shaderlib/Effect_ColorBlend2Textures.h>

#include <orvo/Texture.h>

namespace tavik {

const ozm_base::Class BlenderResource::ms_class("BlenderResource", &MaterialResource::ms_class, 0, nullptr);

BlenderResource::BlenderResource() = default;
BlenderResource::~BlenderResource() = default;

orvo::Texture* BlenderResource::GetTexture()
{
    return m_TextureCount ? m_Textures[0].Get() : nullptr;
}

void BlenderResource::SetTexture(orvo::Texture* texture)
{
    // With no textures the current effect is the untextured one, which has no stage 0 to replace.
    if (m_TextureCount == 0)
        return;
    SetEffectTexture(GetCurrentEffect(), 0, texture);
    m_Textures[0] = texture;
}

void BlenderResource::OnInitialize(std::vector<orvo::Texture*>& textures, std::vector<LightsetResource*>& lightsets)
{
    m_TextureCount = 0;
    // Only the first two entries are looked at and null ones are closed up: {null, B} gives a
    // count of 1 with B in slot 0, so slot 0 is filled whenever the count is not 0.
    for (size_t i = 0; i < textures.size() && i < 2; ++i) {
        if (textures[i])
            m_Textures[m_TextureCount++] = textures[i];
    }
    // Two textures blend by the first light set: without one the first
    // texture is drawn alone.
    if (m_TextureCount == 2 && (lightsets.empty() || !lightsets[0]))
        m_TextureCount = 1;

    if (m_TextureCount == 2) {
        auto effect = NewEffect<orvo_shader::Effect_ColorBlend2Textures>();
        if (effect) {
            effect->m_texture0.Set(m_Textures[0].Get());
            effect->m_texture1.Set(m_Textures[1].Get());
            effect->m_texCoordId0.Set(0);
            effect->m_texCoordId1.Set(0);
            effect->m_addressU0.Set(orvo::TEXTUREADDRESSMODE_CLAMP);
            effect->m_addressV0.Set(orvo::TEXTUREADDRESSMODE_CLAMP);
            effect->m_addressU1.Set(orvo::TEXTUREADDRESSMODE_CLAMP);
            effect->m_addressV1.Set(orvo::TEXTUREADDRESSMODE_CLAMP);
        }
        SetEffect(effect.Get());
    } else if (m_TextureCount == 1) {
        auto effect = NewEffect<orvo_shader::Effect_1Tex_Modulate>();
        if (effect) {
            effect->m_texture.Set(m_Textures[0].Get());
            effect->m_texCoordId.Set(0);
            effect->m_addressU.Set(orvo::TEXTUREADDRESSMODE_CLAMP);
            effect->m_addressV.Set(orvo::TEXTUREADDRESSMODE_CLAMP);
        }
        SetEffect(effect.Get());
    } else {
        SetEffect(NewEffect<orvo_shader::Effect_0Tex>().Get());
    }

    // The colour comes from emission alone, as ambient, diffuse and specular are black. Without a
    // texture the factor is 0, so both alpha and emission vanish instead of leaving a plain white
    // surface.
    const float a = m_TextureCount ? 1.0f : 0.0f;
    orvo::Effect* effect = GetCurrentEffect();
    SetEffectAlpha(effect, a);
    SetEffectEmittedColor(effect, a, a, a);
    SetEffectAmbientColor(effect, 0.0f, 0.0f, 0.0f);
    SetEffectDiffuseColor(effect, 0.0f, 0.0f, 0.0f);
    SetEffectSpecularColor(effect, 0.0f, 0.0f, 0.0f);

    // lightsets[0] exists and is not null here, because the count was lowered to 1 above
    // otherwise.
    if (m_TextureCount == 2)
        ConnectToLightset(lightsets[0]);
    // Nothing comes through before the tasks are shown.
    LightsetSignalEnable(false);
}

void BlenderResource::OnLightsetIntensityChanged(Resource*, uint32_t intensity, uint32_t)
{
    // The one-texture and untextured effects have nothing to blend, so an intensity is passed on
    // only for the two-texture effect.
    if (m_TextureCount == 2)
        SetEffectBlendFactor(GetCurrentEffect(), 0, intensity);
}

Resource* BlenderResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<BlenderResource>(serializer);
}

} // namespace tavik
