#pragma once

// The two- and three-light-map colour blends, written once over their
// members: the light maps are accumulated into a pooled scratch target and
// the surface drawn times one minus that composite.

#include <orvo/Effect.h>
#include <orvo/Material.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>

#include <cstdint>

namespace orvo_shader::lightmaps {

constexpr uint32_t kMaxLightmaps = 3;

// The effect's members; the light maps and their blend factors fill the
// arrays from the front, the rest stay null.
struct Members {
    orvo::MATERIAL& m_material;
    orvo::OUTPUTBLENDARG& m_blendSrc;
    orvo::OUTPUTBLENDOP& m_blendOp;
    orvo::OUTPUTBLENDARG& m_blendDst;
    orvo::TEXREF& m_baseTexture;
    orvo::TEXREF* m_lightmapTextures[kMaxLightmaps];
    orvo::COLOR_U32* m_lightmapBlendFactors[kMaxLightmaps];
    orvo::S32& m_texCoordId;
    orvo::TEXTUREADDRESSMODE& m_addressU;
    orvo::TEXTUREADDRESSMODE& m_addressV;

    uint32_t LightmapCount() const;
};

// Defines the family's parameters in its order; the identifiers after the
// light maps depend on their count.
void DefineParameters(orvo::ResourceParameterized* owner, const Members& members);

// N quad passes into the scratch target, then the surface pass.
orvo::Effect::Result DefineEffect(const Members& members, orvo::RenderTask* task, uint32_t technique);

} // namespace orvo_shader::lightmaps
