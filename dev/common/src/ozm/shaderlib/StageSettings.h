#pragma once

#include <ozm_shaderlib/ShaderPrograms.h>

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Configuration.h>

#include <cstdint>

namespace ozm_shaderlib {

// The settings the library's fixed-function stages and samplers repeat,
// written through the process's compiler.

inline orvo::CompilerFrontEndVersion1& Compiler()
{
    return *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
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
