#pragma once

#include <orvo/ParameterRenderEnum.h>

#include <cstdint>

namespace orvo {
class Effect;
class Texture;
} // namespace orvo

namespace tavik {

// The framework's way of changing the look of any effect a resource file
// gave it: each operation recognises the effect by its class identifier and
// sets the public parameter member that class keeps for it. An effect of a
// class that has no such member is left alone (a getter then leaves its
// output as it was, unless said otherwise), and so is a null effect.

// The standard material's alpha ("StdMat - Alpha value").
void SetEffectAlpha(orvo::Effect* effect, float alpha);
void GetEffectAlpha(orvo::Effect* effect, float& alpha);

// One colour of the standard material, made opaque: (red, green, blue, 1).
void SetEffectEmittedColor(orvo::Effect* effect, float red, float green, float blue);
void SetEffectAmbientColor(orvo::Effect* effect, float red, float green, float blue);
void SetEffectDiffuseColor(orvo::Effect* effect, float red, float green, float blue);
void SetEffectSpecularColor(orvo::Effect* effect, float red, float green, float blue);

// The output blend source factor, then the destination factor.
void SetEffectBlendMode(orvo::Effect* effect, orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst);

// The texture of a numbered stage. Classes with several textures give
// stage 0 the first and send every stage past their last texture to the
// last one; the single-stage multi-texture effect has stage 0 only. The
// getter gives null for a stage or class without a texture, except for the
// no-texture built-in effect, which leaves `texture` as it was.
void SetEffectTexture(orvo::Effect* effect, uint32_t stage, orvo::Texture* texture);
void GetEffectTexture(orvo::Effect* effect, uint32_t stage, orvo::Texture*& texture);

// The packed blend factor of light map `lightmap` (from 0), made opaque:
// the alpha byte of `color` is forced to 0xFF. Light map numbers past the
// class's light maps do nothing.
void SetEffectLightmapColor(orvo::Effect* effect, uint32_t lightmap, uint32_t color);
// The name the material files use for the same operation.
inline void SetEffectBlendFactor(orvo::Effect* effect, uint32_t lightmap, uint32_t color)
{
    SetEffectLightmapColor(effect, lightmap, color);
}

} // namespace tavik
