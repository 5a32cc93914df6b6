#pragma once

// The compiler steps the after effects' own effect classes repeat: one
// technique described between EffectBegin and EffectEnd, a pass with a fixed
// blend, clamped point-sampled stages reading the primitive's first
// coordinates.

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Effect.h>
#include <orvo/Material.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/Shader.h>

#include <cstdint>

namespace tavik::shaderstages {

constexpr auto kTransient = orvo::Parameter::PERSISTENCE_TRANSIENT;

inline orvo::CompilerFrontEndVersion1& Compiler()
{
    return *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
}

// Technique 0 described by `describe`; any other answered with the default.
template <class Describe>
orvo::Effect::Result DescribeTechniqueZero(uint32_t technique, Describe&& describe)
{
    orvo::CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.EffectBegin();
    if (technique == 0)
        describe();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.EffectEnd();
    return technique == 0 ? orvo::Effect::RESULT_OK : orvo::Effect::RESULT_USE_DEFAULT;
}

// The pass of the two shaders, blended src × source + dst × destination.
inline void Pass(orvo::VertexShader& vertexShader, orvo::PixelShader& pixelShader, orvo::_OUTPUTBLENDARG src,
                 orvo::_OUTPUTBLENDARG dst)
{
    orvo::CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.UseShader(&vertexShader, &pixelShader);
    compiler.RenderPass();
    compiler.SetOutputBlendSrc(src);
    compiler.SetOutputBlendOp(orvo::OUTPUTBLENDOP_ADD);
    compiler.SetOutputBlendDst(dst);
}

inline void ClampStage()
{
    orvo::CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_U, orvo::TEXTUREADDRESSMODE_CLAMP);
    compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_V, orvo::TEXTUREADDRESSMODE_CLAMP);
    compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_W, orvo::TEXTUREADDRESSMODE_CLAMP);
}

inline void StageFilters(orvo::_TEXTUREFILTERTYPE min, orvo::_TEXTUREFILTERTYPE mag, orvo::_TEXTUREFILTERTYPE mip)
{
    orvo::CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetTextureFilterType(orvo::TEXTURE_FILTER_MIN, min);
    compiler.SetTextureFilterType(orvo::TEXTURE_FILTER_MAG, mag);
    compiler.SetTextureFilterType(orvo::TEXTURE_FILTER_MIP, mip);
}

// The stage samples `texture` through the primitive's first coordinates.
inline void SampleStage(orvo::TEXREF& texture)
{
    orvo::CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetTexture(texture);
    compiler.SetTexCoordMode(orvo::TEXCOORDMODE_PASSTHRU);
    compiler.SetTexCoordType(orvo::TEXCOORDTYPE_COUNT2);
    compiler.SetTexCoordProjected(false);
    compiler.SetTexCoordId(0);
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
