#include <ozm_shaderlib/BasicColorShaders.h>

#include "StageSettings.h"

#include <orvo_shaderlib/StageProgram.h>

#include <orvo/Configuration.h>

namespace ozm_shaderlib {

namespace {

float Unit(float value)
{
    if (!(value > 0.0f))
        return 0.0f; // also NaN
    return value > 1.0f ? 1.0f : value;
}

} // namespace

oxa::ColorPacked PackClamped(float red, float green, float blue, float alpha)
{
    return oxa::ColorPacked(Unit(red), Unit(green), Unit(blue), Unit(alpha));
}

void PixelShader_0Tex::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    if (!program.Begin())
        return;
    program.Color(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    program.End();
}

// This platform compiles no shader source, so the constant always goes
// through a fixed-function stage.
void PixelShaderConstantColor::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    if (!program.Begin())
        return;
    CompilerFrontEndVersion1& compiler = program.Compiler();
    float value = 0.0f;
    m_value->GetData(value);
    compiler.SetConstantColor(PackClamped(value, value, value, value));
    program.Color(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    program.Alpha(TEXTUREOP_SELECTARG2, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    program.At();
    ClampStage();
    StageFilters(TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_POINT);
    compiler.SetTexture(*m_sourceTexture);
    StageCoordinates(TEXCOORDMODE_PASSTHRU, TEXCOORDTYPE_COUNT2, false, 0);
    program.End();
}

// The grey picture is the OpenGL back end's own program; a device without
// pixel-shader programs draws with the default shader.
void PixelShaderAlphaToGreyscale::DefineShader()
{
    using namespace orvo;
    CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.PixelShaderBegin();
    if (!Configuration::Get()->caps.opengl.pixel_shader_supported) {
        compiler.DefaultShader(GetRenderTask());
        return;
    }
    compiler.EnableAlpha2GreyPS();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.ASMSamplerBegin(0);
    compiler.DXSamplerSetTexture(*m_texture);
    compiler.DXSamplerSetTexCoordMode(TEXCOORDMODE_PASSTHRU);
    compiler.DXSamplerSetTexCoordType(TEXCOORDTYPE_COUNT2);
    compiler.DXSamplerSetTexCoordProjected(false);
    compiler.DXSamplerSetTexCoordId(0u);
    SamplerFilters(TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_LINEAR);
    ClampSampler();
    compiler.ASMSamplerEnd();
    compiler.ASMEnd();
}

void PixelShader_BlendWithMask::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    CompilerFrontEndVersion1& compiler = program.Compiler();
    if (!program.Begin())
        return;
    ClampStage();
    StageFilters(TEXTUREFILTERTYPE_POINT, TEXTUREFILTERTYPE_POINT, TEXTUREFILTERTYPE_NONE);
    program.Color(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE);
    program.At();
    compiler.SetTexture(*m_colorTexture);
    StageCoordinates(TEXCOORDMODE_PASSTHRU, TEXCOORDTYPE_COUNT2, false, 0);
    program.End();

    // A device with one stage keeps the colour without the mask.
    if (!program.Begin())
        return;
    ClampStage();
    StageFilters(TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_NONE);
    program.Color(TEXTUREOP_SELECTARG2, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.At();
    compiler.SetTexture(*m_maskTexture);
    StageCoordinates(TEXCOORDMODE_PASSTHRU, TEXCOORDTYPE_COUNT2, false, 0);
    program.End();
}

void PixelShaderExtractLayer::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    CompilerFrontEndVersion1& compiler = program.Compiler();
    if (!program.Begin())
        return;
    ClampStage();
    StageFilters(TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_NONE);
    program.Color(*m_colorOp, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_DIFFUSE);
    program.At();
    compiler.SetTexture(*m_backgroundTexture);
    StageCoordinates(TEXCOORDMODE_CAMERASPACEPOSITION, TEXCOORDTYPE_COUNT4, true, 1);
    program.End();

    if (!program.Begin())
        return;
    compiler.SetConstantColor(oxa::ColorPacked(0xFF0000FFu));
    ClampStage();
    StageFilters(TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_NONE);
    program.Color(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_CURRENT);
    program.Alpha(TEXTUREOP_MODULATE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.At();
    compiler.SetTexture(*m_maskTexture);
    StageCoordinates(TEXCOORDMODE_PASSTHRU, TEXCOORDTYPE_COUNT2, false, 0);
    program.End();
}

} // namespace ozm_shaderlib
