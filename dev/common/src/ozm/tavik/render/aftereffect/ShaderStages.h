#pragma once

// The compiler steps the after effects' own effect classes repeat: one
// technique described between EffectBegin and EffectEnd, a pass with a fixed
// blend, clamped point-sampled stages reading the primitive's coordinates.

#include <ozm_shaderlib/StageSettings.h>

#include <orvo_shaderlib/IdentityVertexShader.h>

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Effect.h>
#include <orvo/Material.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/Shader.h>

#include <cstdint>

namespace tavik::shaderstages {

constexpr auto kTransient = orvo::Parameter::PERSISTENCE_TRANSIENT;

// The steps the shader library's effects share: the compiler, technique 0
// between EffectBegin and EffectEnd, a pass or a depthless full-screen quad
// with a fixed blend, and the stage's addressing and filters.
using ozm_shaderlib::BlendedPass;
using ozm_shaderlib::ClampStage;
using ozm_shaderlib::Compiler;
using ozm_shaderlib::DepthlessQuad;
using ozm_shaderlib::DescribeTechniqueZero;
using ozm_shaderlib::StageFilters;

// Clamped on every axis and point-sampled without mip levels: the stages
// read the pictures texel for texel.
inline void ClampedPointStage()
{
    ClampStage();
    StageFilters(orvo::TEXTUREFILTERTYPE_POINT, orvo::TEXTUREFILTERTYPE_POINT, orvo::TEXTUREFILTERTYPE_NONE);
}

// The one pass of an effect that replaces the target (source ONE, ADD,
// destination ZERO), its N stages reading untransformed coordinates.
template <uint8_t N>
void IdentityPass(orvo::RenderTask* task, orvo::MATERIAL& material, orvo::PixelShader& pixelShader)
{
    orvo_shader::IdentityVertexShader<N> vertexShader(task, material);
    BlendedPass(vertexShader.Get(), pixelShader, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
}

// The stage samples `texture` through the primitive's coordinate set
// `texCoordId`, a number or a parameter (then read critical), with two
// untransformed, unprojected coordinates.
template <class TexCoordId>
void SampleStage(orvo::TEXREF& texture, TexCoordId& texCoordId)
{
    orvo::CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetTexture(texture);
    compiler.SetTexCoordMode(orvo::TEXCOORDMODE_PASSTHRU);
    compiler.SetTexCoordType(orvo::TEXCOORDTYPE_COUNT2);
    compiler.SetTexCoordProjected(false);
    compiler.SetTexCoordId(texCoordId);
}

// The same through the primitive's first coordinates.
inline void SampleStage(orvo::TEXREF& texture)
{
    constexpr uint32_t kFirst = 0;
    SampleStage(texture, kFirst);
}

// A material that only emits `emitted`: the other colours black, exponent 1.
inline void SetPlainMaterial(orvo::MATERIAL& material, const oxa::ColorPacked& emitted, float alpha)
{
    material.m_emitted.Set(emitted);
    material.m_ambient.Set(0x000000FFu);
    material.m_diffuse.Set(0x000000FFu);
    material.m_specular.Set(0x000000FFu);
    material.m_specularExponent.Set(1.0f);
    material.m_alpha.Set(alpha);
}

} // namespace tavik::shaderstages
