#pragma once

#include <orvo/Material.h>

namespace ozm_shaderlib {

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
