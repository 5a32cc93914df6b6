#pragma once

#include <orvo/Material.h>

#include <cstdint>

namespace ozm_shaderlib {

// Material colours as packed 0xRRGGBBAA values.
inline void SetMaterial(orvo::MATERIAL& material, uint32_t emitted, uint32_t ambient, uint32_t diffuse,
                        uint32_t specular, float specularExponent, float alpha)
{
    material.m_emitted.Set(emitted);
    material.m_ambient.Set(ambient);
    material.m_diffuse.Set(diffuse);
    material.m_specular.Set(specular);
    material.m_specularExponent.Set(specularExponent);
    material.m_alpha.Set(alpha);
}

// The plain white material several passes draw with: emitted white, no
// diffuse or specular colour, specular exponent 0, opaque; the ambient
// colour keeps the type's default.
inline void MakePlainWhite(orvo::MATERIAL& material)
{
    material.m_emitted.Set(0xFFFFFFFFu);
    material.m_diffuse.Set(0x00000000u);
    material.m_specular.Set(0x00000000u);
    material.m_specularExponent.Set(0.0f);
    material.m_alpha.Set(1.0f);
}

} // namespace ozm_shaderlib
