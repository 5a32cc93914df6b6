/*
 * Records the pixel shaders for the basic colour effects. Some are built from fixed-function
 * stages through StageProgram, where each Begin opens a stage and a later stage reads the result
 * of the one before as CURRENT; others load a program where the platform and device allow it and
 * fall back when they do not. Inputs arrive as pointers that the effect must have set before
 * DefineShader runs. When a stage cannot be opened the method returns early and keeps what was
 * recorded so far.
 */
#include <ozm_shaderlib/BasicColorShaders.h>

#include <ozm_shaderlib/StageSettings.h>

#include <orvo_shaderlib/ShaderLoader.h>
#include <orvo_shaderlib/StageProgram.h>

#include <orvo/Configuration.h>

namespace ozm_shaderlib {

namespace {

float Unit(float value)
{
    // Written as a negated comparison because any comparison with NaN is false; testing for value
    // <= 0 would let NaN through.
    if (!(value > 0.0f))
        return 0.0f; // also NaN
    return value > 1.0f ? 1.0f : value;
}

} // namespace

// Holds each channel to 0..1 before packing, so 1.5 becomes 1 and -0.2 becomes 0.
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
    // SELECTARG1 passes the first argument on, here the lit vertex colour. The texture is named as
    // second argument but not selected, so none has to be bound.
    program.Color(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    program.End();
}

// The constant goes through a high-level program only on the Windows branch
// with a device that runs them; otherwise through a fixed-function stage.
void PixelShaderConstantColor::DefineShader()
{
    using namespace orvo;
    if (IsWindowsShaderProgramBranch() && DirectXPixelShaders()) {
        CompilerFrontEndVersion1& compiler = Compiler();
        compiler.SetCompilationContext(__FILE__, __LINE__);
        compiler.PixelShaderBegin();
        ShaderLoaderHLSL* loader = orvo_shaderloader::CreatePixelShaderHLSLFromFile(
            "/common/shader/ps_const_color.hlsl", "main");
        // The null test comes first, and either failure ends with the default shader in place of
        // the program.
        if (loader == nullptr || !ProgramAccepted()) {
            compiler.DefaultShader(GetRenderTask());
            return;
        }
        ShaderProgramFrontEnd& programs = GetShaderProgramFrontEnd();
        programs.HLSLBegin(loader);
        // The constant and the sampler are bound by name, so "z_value" and "TextureSrc" must stay
        // the same here and in the HLSL file.
        programs.HLSLSetConstant("z_value", *m_value);
        programs.HLSLSamplerBegin("TextureSrc");
        programs.DXSamplerSetTexture(*m_sourceTexture);
        // Point filtering reads single texels without mixing neighbours.
        SamplerFilters(TEXTUREFILTERTYPE_POINT, TEXTUREFILTERTYPE_POINT, TEXTUREFILTERTYPE_NONE);
        ClampSampler();
        programs.HLSLSamplerEnd();
        programs.HLSLEnd();
        return;
    }

    orvo_shader::StageProgram program;
    if (!program.Begin())
        return;
    CompilerFrontEndVersion1& compiler = program.Compiler();
    float value = 0.0f;
    // The fixed stage takes its constant as a packed colour, so the value is fetched while
    // recording and spread over the channels: 0.5 becomes a middle grey, and values above 1 are
    // held at 1.
    m_value->GetData(value);
    compiler.SetConstantColor(PackClamped(value, value, value, value));
    program.Color(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    // The alpha selects the second argument, so it comes from the texture while the colour comes
    // from the constant.
    program.Alpha(TEXTUREOP_SELECTARG2, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    program.At();
    ClampStage();
    StageFilters(TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_POINT);
    compiler.SetTexture(*m_sourceTexture);
    StageCoordinates(TEXCOORDMODE_PASSTHRU, TEXCOORDTYPE_COUNT2, false, 0);
    program.End();
}

// The grey picture comes from a loaded assembly program on the Windows
// branch, from the OpenGL back end's own program on this platform's; a
// device without pixel-shader programs draws with the default shader.
void PixelShaderAlphaToGreyscale::DefineShader()
{
    using namespace orvo;
    CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.PixelShaderBegin();
    ShaderProgramFrontEnd& programs = GetShaderProgramFrontEnd();
    if (IsWindowsShaderProgramBranch()) {
        ShaderLoader* loader = orvo_shaderloader::CreatePixelShaderASMFromFile("/common/shader/ps_alpha_to_grey.asm");
        if (loader == nullptr || !ProgramAccepted()) {
            compiler.DefaultShader(GetRenderTask());
            return;
        }
        programs.ASMBegin(loader);
    } else {
        // Support is tested before the program is enabled, so a device without it gets the default
        // shader.
        if (!Configuration::Get()->caps.opengl.pixel_shader_supported) {
            compiler.DefaultShader(GetRenderTask());
            return;
        }
        compiler.EnableAlpha2GreyPS();
    }
    compiler.SetCompilationContext(__FILE__, __LINE__);
    // Both branches meet here, so the texture is bound, addressed and filtered in the same way for
    // either program.
    programs.ASMSamplerBegin(0);
    programs.DXSamplerSetTexture(*m_texture);
    programs.DXSamplerSetTexCoordMode(TEXCOORDMODE_PASSTHRU);
    programs.DXSamplerSetTexCoordType(TEXCOORDTYPE_COUNT2);
    programs.DXSamplerSetTexCoordProjected(false);
    programs.DXSamplerSetTexCoordId(0u);
    SamplerFilters(TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_LINEAR);
    ClampSampler();
    programs.ASMSamplerEnd();
    programs.ASMEnd();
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
    // The first stage takes its colour straight from the texture; the vertex colour is not mixed
    // in.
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
    // SELECTARG2 keeps the colour of the first stage, and the alpha line below takes the mask's
    // alpha. Together they give the picture's colour with the mask's coverage, which the effect's
    // blending then uses.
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
    // The operation is a parameter, with the background as first argument and the vertex colour as
    // second. SELECTARG1 shows the background alone, while MODULATE would tint it with the vertex
    // colour.
    program.Color(*m_colorOp, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_DIFFUSE);
    program.At();
    compiler.SetTexture(*m_backgroundTexture);
    // The coordinates come from the vertex position in camera space and are projected, that is,
    // divided by their last component after the effect's projection matrix. The background thus
    // stays fixed to the view and does not follow the mesh's own texture coordinates.
    StageCoordinates(TEXCOORDMODE_CAMERASPACEPOSITION, TEXCOORDTYPE_COUNT4, true, 1);
    program.End();

    // If no second stage can be opened, the background is drawn without the mask.
    if (!program.Begin())
        return;
    compiler.SetConstantColor(oxa::ColorPacked(0xFF0000FFu));
    ClampStage();
    StageFilters(TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_NONE);
    program.Color(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_CURRENT);
    // The two alphas are multiplied, so a background alpha of 0.8 under a mask of 0.5 leaves 0.4.
    // A mask of 0 hides the background completely.
    program.Alpha(TEXTUREOP_MODULATE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    program.At();
    compiler.SetTexture(*m_maskTexture);
    // Unlike the background, the mask follows the mesh's own coordinates, without projection.
    StageCoordinates(TEXCOORDMODE_PASSTHRU, TEXCOORDTYPE_COUNT2, false, 0);
    program.End();
}

} // namespace ozm_shaderlib
