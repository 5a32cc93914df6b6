#pragma once

#include <ozm_shaderlib/ShaderPrograms.h>

#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include <orvo/AutoPopStatePusher.h>
#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Configuration.h>
#include <orvo/Effect.h>
#include <orvo/Material.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/Shader.h>

#include <cstdint>

namespace ozm_shaderlib {

// The settings the fixed-function stages and samplers of the library's
// effects repeat, written through the process's compiler. The game
// framework's full-screen effects describe their passes with them too.

inline orvo::CompilerFrontEndVersion1& Compiler()
{
    return *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
}

// Describes technique 0 with `describe` between EffectBegin and EffectEnd;
// any other technique is left empty and answered with the default effect.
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

// The effects whose pass lives in a public DefineTechnique0 of their own:
// only technique 0 is described.
template <class E>
orvo::Effect::Result DescribeThroughTechnique0(E& effect, orvo::RenderTask* task, uint32_t technique)
{
    if (technique != 0)
        return orvo::Effect::RESULT_USE_DEFAULT;
    effect.DefineTechnique0(task);
    return orvo::Effect::RESULT_OK;
}

// The material (id 0) and the output blend of the multi-stage effects:
// source factor 1, destination factor 2 and operation 3, alpha blending
// by default.
template <class E>
void DefineMaterialAndBlend(E& effect)
{
    constexpr auto kPersistent = orvo::Parameter::PERSISTENCE_PERSISTENT;
    effect.m_material.DefineParameters(&effect, 0, orvo::Parameter::PERSISTENCE_TRANSIENT);
    effect.m_blendSrc.DefineParameter(&effect, "output blend src factor", 1, kPersistent, orvo::OUTPUTBLENDARG_SRCALPHA);
    effect.m_blendDst.DefineParameter(&effect, "output blend dst factor", 2, kPersistent,
                                      orvo::OUTPUTBLENDARG_INVSRCALPHA);
    effect.m_blendOp.DefineParameter(&effect, "output blend operation", 3, kPersistent, orvo::OUTPUTBLENDOP_ADD);
}

// The blend of the pass just recorded: fixed factors added, or the
// effect's own members (read critical).
inline void AddBlend(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst)
{
    orvo::CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetOutputBlendSrc(src);
    compiler.SetOutputBlendOp(orvo::OUTPUTBLENDOP_ADD);
    compiler.SetOutputBlendDst(dst);
}

// The pass of `vertexShader` and `pixelShader` with a fixed blend.
inline void BlendedPass(orvo::VertexShader& vertexShader, orvo::PixelShader& pixelShader, orvo::_OUTPUTBLENDARG src,
                        orvo::_OUTPUTBLENDARG dst)
{
    orvo::CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.UseShader(&vertexShader, &pixelShader);
    compiler.RenderPass();
    AddBlend(src, dst);
}

// A full-screen quad of the pending shaders with the depth test off and a
// fixed blend.
inline void DepthlessQuad(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst)
{
    orvo::CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    orvo::AutoPopStatePusherZEnable depthTest(&compiler);
    depthTest.Push(false);
    compiler.RenderQuad(false);
    AddBlend(src, dst);
    depthTest.Pop();
}

// Technique 0 of the effects that draw one pass through a single
// fixed-function stage: `material` and `texCoordMatrix` feed the vertex
// shader, `pixelShader` draws over it with a fixed blend, all between
// EffectBegin and EffectEnd.
inline void DescribeSingleStagePass(orvo::RenderTask* task, orvo::MATERIAL& material, orvo::F32_4x4& texCoordMatrix,
                                    orvo::PixelShader& pixelShader, orvo::_OUTPUTBLENDARG src,
                                    orvo::_OUTPUTBLENDARG dst)
{
    orvo::CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.EffectBegin();
    orvo_shader::VertexShaderFixedPipe<1> vertexShader(task);
    vertexShader.m_material = &material;
    vertexShader.m_texCoordMatrices[0] = &texCoordMatrix;
    BlendedPass(vertexShader, pixelShader, src, dst);
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.EffectEnd();
}

inline void MemberBlend(orvo::OUTPUTBLENDARG& src, orvo::OUTPUTBLENDOP& op, orvo::OUTPUTBLENDARG& dst)
{
    orvo::CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetOutputBlendSrc(src);
    compiler.SetOutputBlendOp(op);
    compiler.SetOutputBlendDst(dst);
}

// Clamped addressing on U, V and W.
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

// The stage's texture coordinates: generation mode, size, projection and
// the primitive's coordinate set.
inline void StageCoordinates(orvo::_TEXCOORDMODE mode, orvo::_TEXCOORDTYPE type, bool projected, uint32_t channel)
{
    orvo::CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetTexCoordMode(mode);
    compiler.SetTexCoordType(type);
    compiler.SetTexCoordProjected(projected);
    compiler.SetTexCoordId(channel);
}

// The same groups for the sampler of a pixel-shader program.
inline void ClampSampler()
{
    ShaderProgramFrontEnd& programs = GetShaderProgramFrontEnd();
    programs.DXSamplerSetTextureAddressMode(orvo::TEXTURE_ADDRESS_U, orvo::TEXTUREADDRESSMODE_CLAMP);
    programs.DXSamplerSetTextureAddressMode(orvo::TEXTURE_ADDRESS_V, orvo::TEXTUREADDRESSMODE_CLAMP);
    programs.DXSamplerSetTextureAddressMode(orvo::TEXTURE_ADDRESS_W, orvo::TEXTUREADDRESSMODE_CLAMP);
}

inline void SamplerFilters(orvo::_TEXTUREFILTERTYPE min, orvo::_TEXTUREFILTERTYPE mag, orvo::_TEXTUREFILTERTYPE mip)
{
    ShaderProgramFrontEnd& programs = GetShaderProgramFrontEnd();
    programs.DXSamplerSetTextureFilterType(orvo::TEXTURE_FILTER_MIN, min);
    programs.DXSamplerSetTextureFilterType(orvo::TEXTURE_FILTER_MAG, mag);
    programs.DXSamplerSetTextureFilterType(orvo::TEXTURE_FILTER_MIP, mip);
}

inline bool DirectXPixelShaders()
{
    return orvo::Configuration::Get()->caps.directx.pixel_shader_supported;
}

// Whether the compiler takes a loaded program in the shader it describes:
// always in a vertex shader, in a pixel shader only where the device runs
// pixel-shader programs.
inline bool ProgramAccepted()
{
    const orvo::CompilerFrontEndVersion1& compiler = Compiler();
    return compiler.IsVertexShader() || (compiler.IsPixelShader() && DirectXPixelShaders());
}

} // namespace ozm_shaderlib
