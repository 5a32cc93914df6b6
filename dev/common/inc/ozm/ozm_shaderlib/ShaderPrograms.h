#pragma once

#include <orvo/ParameterColor.h>
#include <orvo/ParameterPtr.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>

#include <cstdint>

namespace orvo {
class ShaderLoader;
class ShaderLoaderHLSL;
} // namespace orvo

namespace ozm_shaderlib {

// Which platform's shader programs the library's effects describe. The Mac
// branch (this platform's) knows no assembly or high-level pixel shaders
// and takes the fixed-function or built-in programs instead; the Windows
// branch loads shader programs through orvo_shaderloader. The switch is
// library-wide and read when an effect is compiled; tests switch it to
// reach the Windows branch and put it back.
enum class ShaderProgramBranch : uint8_t {
    Mac = 0,
    Windows = 1,
};

ShaderProgramBranch GetShaderProgramBranch();
void SetShaderProgramBranch(ShaderProgramBranch branch);
inline bool IsWindowsShaderProgramBranch()
{
    return GetShaderProgramBranch() == ShaderProgramBranch::Windows;
}

// The compiler's shader-program operations, as the effects' Windows branch
// calls them. By default they go to the process's compiler, whose back end
// serves or refuses them; a stand-in (a recorder in tests) may take them.
class ShaderProgramFrontEnd {
public:
    virtual void ASMBegin(orvo::ShaderLoader* loader) = 0;
    virtual void ASMSetConstant(uint32_t reg, orvo::COLOR_U32_PTR& value) = 0;
    virtual void ASMSamplerBegin(uint32_t index) = 0;
    virtual void ASMSamplerEnd() = 0;
    virtual void ASMEnd() = 0;

    virtual void HLSLBegin(orvo::ShaderLoaderHLSL* loader) = 0;
    virtual void HLSLSetConstant(const char* name, orvo::F32& value) = 0;
    virtual void HLSLSetConstant(const char* name, float& value) = 0;
    virtual void HLSLSamplerBegin(const char* name) = 0;
    virtual void HLSLSamplerEnd() = 0;
    virtual void HLSLEnd() = 0;

    virtual void DXSamplerSetTexture(orvo::TEXREF& texture) = 0;
    virtual void DXSamplerSetTexCoordMode(orvo::_TEXCOORDMODE mode) = 0;
    virtual void DXSamplerSetTexCoordType(orvo::_TEXCOORDTYPE type) = 0;
    virtual void DXSamplerSetTexCoordProjected(bool projected) = 0;
    virtual void DXSamplerSetTexCoordId(orvo::S32& id) = 0;
    virtual void DXSamplerSetTexCoordId(uint32_t id) = 0;
    virtual void DXSamplerSetTextureAddressMode(orvo::TextureAddress axis, orvo::_TEXTUREADDRESSMODE mode) = 0;
    virtual void DXSamplerSetTextureFilterType(orvo::TextureFilter kind, orvo::_TEXTUREFILTERTYPE filter) = 0;

protected:
    ~ShaderProgramFrontEnd() = default;
};

// The stand-in while one is installed, else the compiler's operations.
ShaderProgramFrontEnd& GetShaderProgramFrontEnd();
// Null puts the compiler's operations back.
void SetShaderProgramFrontEnd(ShaderProgramFrontEnd* frontEnd);

} // namespace ozm_shaderlib
