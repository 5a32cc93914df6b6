/*
 * Builds an unlit, one-texture material from the first non-null texture in the list. The lightsets
 * are ignored. OnInitialize resets the count and pointer first, so running it again with an empty
 * list clears the effect instead of keeping the old texture.
 */
#include <ozm_tavik/ZBoxMaterialResource.h>

#include "material/MaterialEffects.h"

#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <orvo/Texture.h>

namespace tavik {

const ozm_base::Class ZBoxMaterialResource::ms_class("ZBoxMaterialResource", &MaterialResource::ms_class, 0,
                                                     nullptr);

ZBoxMaterialResource::ZBoxMaterialResource() = default;
ZBoxMaterialResource::~ZBoxMaterialResource() = default;

void ZBoxMaterialResource::OnInitialize(std::vector<orvo::Texture*>& textures, std::vector<LightsetResource*>&)
{
    m_TextureCount = 0;
    m_Texture = nullptr;
    for (orvo::Texture* texture : textures) {
        if (texture) {
            m_Texture = texture;
            m_TextureCount = 1;
            break;
        }
    }
    if (m_TextureCount == 0) {
        SetEffect(nullptr);
        return;
    }
    auto effect = NewEffect<orvo_shader::Effect_1Tex_Modulate>();
    if (effect) {
        // Full emission with black ambient, diffuse and specular makes the result independent of
        // lights, so the texture is modulated by 1 and shows its own colours.
        effect->m_material.m_emitted.Set(1.0f, 1.0f, 1.0f, 1.0f);
        effect->m_material.m_ambient.Set(0.0f, 0.0f, 0.0f, 1.0f);
        effect->m_material.m_diffuse.Set(0.0f, 0.0f, 0.0f, 0.0f);
        effect->m_material.m_specular.Set(0.0f, 0.0f, 0.0f, 0.0f);
        effect->m_material.m_specularExponent.Set(1.0f);
        effect->m_material.m_alpha.Set(1.0f);
        effect->m_texCoordId.Set(0);
        effect->m_addressU.Set(orvo::TEXTUREADDRESSMODE_CLAMP);
        effect->m_addressV.Set(orvo::TEXTUREADDRESSMODE_CLAMP);
        effect->m_texture.Set(m_Texture.Get());
    }
    // If NewEffect failed this passes null, the same outcome as having no texture.
    SetEffect(effect.Get());
}

} // namespace tavik
