#pragma once

namespace ozm_shaderlib {

// The names the lightmap effects list their three lightmap slots under, as
// stored resources know them: the factor of slot k is "lightmap texture
// k + 1" and its texture "lightmap k + 1 blend factor".
inline constexpr const char* kLightmapFactorNames[3] = {"lightmap texture 1", "lightmap texture 2",
                                                        "lightmap texture 3"};
inline constexpr const char* kLightmapTextureNames[3] = {"lightmap 1 blend factor", "lightmap 2 blend factor",
                                                         "lightmap 3 blend factor"};

} // namespace ozm_shaderlib
