/*
 * Refuses the assembler and HLSL shader calls, the DX sampler settings, the world matrix and a
 * group of named pixel shaders. Each method hands over to NotSupported, which raises the throwing
 * flag and throws a FallbackException, so none of them returns normally and no argument is read.
 * During a compile RunCompileLoop catches the exception and tries the next technique, and
 * PreCompile then clears whatever the refused attempt had recorded. Nothing here keeps state.
 */
#include <orvo/CompilerFrontEndVersion1.h>

namespace orvo {

// The operations a back end serves only when its platform has them: the
// core refuses each one, so an effect that needs it falls back to its next
// technique.

void CompilerFrontEndVersion1::ASMSamplerBegin(uint32_t)
{
    NotSupported();
}

// Where ASMSamplerBegin refuses as well, its exception has already ended the attempt and this call
// is not reached. It still refuses by itself, so no order of calls gets past it.
void CompilerFrontEndVersion1::ASMSamplerAddIndex(uint32_t)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMSamplerEnd()
{
    NotSupported();
}

// The loader is not touched, so a refused technique leaves nothing half loaded through this call.
void CompilerFrontEndVersion1::ASMBegin(ShaderLoader*)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMEnd()
{
    NotSupported();
}

// The constant setters refuse whatever the type of the value. The parameter is neither bound to a
// slot nor marked critical, so a refusal leaves it as it was.
void CompilerFrontEndVersion1::ASMSetConstant(uint32_t, COLOR_F32_4&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMSetConstant(uint32_t, oxa::Color&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMSetConstant(uint32_t, F32&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMSetConstant(uint32_t, float&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMSetConstant(uint32_t, BOOL&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMSetConstant(uint32_t, bool&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMSetConstant(uint32_t, S32&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMSetConstant(uint32_t, int32_t&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMSetConstant(uint32_t, oxa::Matrix44&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMSetConstant(uint32_t, F32_4x4&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMSetConstant(uint32_t, oxa::Vector4&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMSetConstant(uint32_t, F32_4&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMSetConstant(uint32_t, COLOR_U32&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::ASMSetConstant(uint32_t, COLOR_U32_PTR&)
{
    NotSupported();
}

// Refused before the constant is looked at, so the outcome does not depend on which predefined
// constant is asked for.
void CompilerFrontEndVersion1::ASMSetPredefinedConstant(uint32_t, PredefinedConstant)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLSamplerBegin(const char*)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLSamplerEnd()
{
    NotSupported();
}

// Refused at the start of the shader, before any of its constants: the technique is given up here,
// not halfway through its constants.
void CompilerFrontEndVersion1::HLSLBegin(ShaderLoaderHLSL*)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLEnd()
{
    NotSupported();
}

// The HLSL setters name their constant by a string where the ASM ones use a number. The string is
// not read, so an unknown name and a known one are refused alike.
void CompilerFrontEndVersion1::HLSLSetConstant(const char*, COLOR_F32_4&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLSetConstant(const char*, oxa::Color&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLSetConstant(const char*, F32&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLSetConstant(const char*, float&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLSetConstant(const char*, BOOL&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLSetConstant(const char*, bool&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLSetConstant(const char*, S32&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLSetConstant(const char*, int32_t&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLSetConstant(const char*, oxa::Matrix44&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLSetConstant(const char*, F32_4x4&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLSetConstant(const char*, oxa::Vector4&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLSetConstant(const char*, F32_4&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::HLSLSetPredefinedConstant(const char*, PredefinedConstant)
{
    NotSupported();
}

// SetTexture looks for the current stage and binds the parameter to it; this throws before either
// step, so it leaves no binding behind.
void CompilerFrontEndVersion1::DXSamplerSetTexture(TEXREF&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetTexCoordId(uint32_t)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetTexCoordId(S32&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetTexCoordMode(_TEXCOORDMODE)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetTexCoordMode(TEXCOORDMODE&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetTexCoordType(_TEXCOORDTYPE)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetTexCoordProjected(bool)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetTexCoordProjected(BOOL&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetBumpEnvMat(oxa::Matrix22&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetBumpEnvMat(F32_2x2&)
{
    NotSupported();
}

// The fixed value and the parameter form below refuse alike, so replacing a constant by a
// parameter in an effect does not change which technique is chosen.
void CompilerFrontEndVersion1::DXSamplerSetBumpLuminanceScale(float)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetBumpLuminanceScale(F32&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetBumpLuminanceOffset(float)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetBumpLuminanceOffset(F32&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetTextureAddressMode(TextureAddress, _TEXTUREADDRESSMODE)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetTextureAddressMode(TextureAddress, TEXTUREADDRESSMODE&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetTextureFilterType(TextureFilter, _TEXTUREFILTERTYPE)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSamplerSetTextureFilterType(TextureFilter, TEXTUREFILTERTYPE&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSetWorldMatrix(oxa::Matrix44&)
{
    NotSupported();
}

void CompilerFrontEndVersion1::DXSetWorldMatrix(F32_4x4&)
{
    NotSupported();
}

// RunCompileLoop catches the exception only while an effect is being defined or its primitive
// compiled. A call made from anywhere else must be ready to catch the FallbackException itself.
void CompilerFrontEndVersion1::CompileOutFocusPS()
{
    NotSupported();
}

void CompilerFrontEndVersion1::CompileBlurPS()
{
    NotSupported();
}

void CompilerFrontEndVersion1::CompileAlphaLutPS()
{
    NotSupported();
}

void CompilerFrontEndVersion1::CompileAlpha2GreyPS()
{
    NotSupported();
}

void CompilerFrontEndVersion1::CompileConstColorPS(F32)
{
    NotSupported();
}

// The Enable calls refuse independently of the Compile calls above: nothing records that a Compile
// call was tried.
void CompilerFrontEndVersion1::EnableOutFocusPS()
{
    NotSupported();
}

void CompilerFrontEndVersion1::EnableBlurPS()
{
    NotSupported();
}

void CompilerFrontEndVersion1::EnableAlphaLutPS()
{
    NotSupported();
}

void CompilerFrontEndVersion1::EnableAlpha2GreyPS()
{
    NotSupported();
}

void CompilerFrontEndVersion1::EnableConstColorPS()
{
    NotSupported();
}

} // namespace orvo
