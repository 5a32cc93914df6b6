/*
 * Defines the pixel shaders of the blur effects in two ways. The blur directions and the depth mix
 * load an HLSL program and bind its constant and samplers by name, falling back to the compiler's
 * default shader when no program can be had. The other two are built from texture stages, where
 * each stage's result feeds the next. All of them read their inputs through pointers which the
 * effect must have set beforehand.
 */
#include <ozm_shaderlib/BlurShaders.h>

#include <ozm_shaderlib/BasicColorShaders.h>
#include <ozm_shaderlib/StageSettings.h>

#include <orvo_shaderlib/ShaderLoader.h>
#include <orvo_shaderlib/StageProgram.h>

#include <orvo/Configuration.h>

namespace ozm_shaderlib {

namespace {

// The program of `fileName` when one can be had and the compiler can take
// it; null otherwise. This platform's branch has no high-level programs.
orvo::ShaderLoaderHLSL* LoadProgram(const char* fileName)
{
    if (!IsWindowsShaderProgramBranch())
        return nullptr;
    orvo::ShaderLoaderHLSL* loader = orvo_shaderloader::CreatePixelShaderHLSLFromFile(fileName, "main");
    // A program that the compiler will not take is reported as null, just like one that could not
    // be loaded, so callers have a single case to test. ProgramAccepted is asked only once there
    // is a loader.
    return loader != nullptr && ProgramAccepted() ? loader : nullptr;
}

void Sampler(const char* name, orvo::TEXREF& texture, orvo::_TEXTUREFILTERTYPE min, orvo::_TEXTUREFILTERTYPE mag,
             orvo::_TEXTUREFILTERTYPE mip)
{
    ShaderProgramFrontEnd& programs = GetShaderProgramFrontEnd();
    programs.HLSLSamplerBegin(name);
    programs.DXSamplerSetTexture(texture);
    // Filters and addressing belong to the sampler opened by name above, so they must be set
    // before HLSLSamplerEnd. Clamping keeps samples beyond the border from wrapping round to the
    // opposite edge of the picture.
    SamplerFilters(min, mag, mip);
    ClampSampler();
    programs.HLSLSamplerEnd();
}

// One direction of the blur through the program of `fileName`.
void DefineBlur(orvo::RenderTask* task, const char* fileName, const char* sizeName, orvo::TEXREF& texture,
                orvo::F32& size)
{
    using namespace orvo;
    CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.PixelShaderBegin();
    ShaderLoaderHLSL* loader = LoadProgram(fileName);
    // The fallback leaves before HLSLBegin, so there is no program block to close on this path.
    if (loader == nullptr) {
        compiler.DefaultShader(task);
        return;
    }
    ShaderProgramFrontEnd& programs = GetShaderProgramFrontEnd();
    programs.HLSLBegin(loader);
    // The size goes in under the name the caller gives, since the two programs call it
    // differently: tex_width for one and tex_height for the other. These strings and "Texture0"
    // must match the names in the HLSL source.
    programs.HLSLSetConstant(sizeName, size);
    Sampler("Texture0", texture, TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_LINEAR, TEXTUREFILTERTYPE_POINT);
    programs.HLSLEnd();
}

} // namespace

void PixelShaderGaussianBlurU::DefineShader()
{
    DefineBlur(GetRenderTask(), "/common/shader/ps_box_blur_u.hlsl", "tex_width", *m_texture, *m_size);
}

// Beside the horizontal program in the shader folder, where the file system
// finds it.
void PixelShaderGaussianBlurV::DefineShader()
{
    DefineBlur(GetRenderTask(), "/common/shader/ps_box_blur_v.hlsl", "tex_height", *m_texture, *m_size);
}

void PixelShaderOutFocus::DefineShader()
{
    using namespace orvo;
    CompilerFrontEndVersion1& compiler = Compiler();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.PixelShaderBegin();
    ShaderLoaderHLSL* loader = LoadProgram("/common/shader/ps_outfocus.hlsl");
    if (loader == nullptr) {
        compiler.DefaultShader(GetRenderTask());
        return;
    }
    ShaderProgramFrontEnd& programs = GetShaderProgramFrontEnd();
    programs.HLSLBegin(loader);
    programs.HLSLSetConstant("lerp_factor", *m_factor);
    constexpr auto kNone = TEXTUREFILTERTYPE_NONE;
    constexpr auto kPoint = TEXTUREFILTERTYPE_POINT;
    constexpr auto kLinear = TEXTUREFILTERTYPE_LINEAR;
    // Only the blurred picture is filtered linearly. The depth textures use point sampling because
    // a mean of two depths belongs to neither surface: 0.2 beside 0.8 would give 0.5, where
    // nothing may lie. The lookup table is likewise read entry by entry.
    Sampler("TextureSrc", *m_source, kNone, kNone, kNone);
    Sampler("TextureBlured", *m_blurredSource, kLinear, kLinear, kPoint);
    Sampler("TextureZData", *m_depthData, kPoint, kPoint, kPoint);
    Sampler("TextureAlphaLookup", *m_alphaLookup, kPoint, kPoint, kPoint);
    Sampler("TextureZSrc", *m_sourceDepth, kPoint, kPoint, kPoint);
    Sampler("TextureZDst", *m_destinationDepth, kPoint, kPoint, kPoint);
    programs.HLSLEnd();
}

void PixelShader_CumulMulConstant::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    CompilerFrontEndVersion1& compiler = program.Compiler();
    for (uint32_t stage = 0; stage < m_stageCount; ++stage) {
        if (!program.Begin())
            continue;
        // The weight is set once, in stage 0, and the later stages refer to the same constant. A
        // supplied constant is used only if the flag is set and the pointer is not null.
        if (stage == 0) {
            // Without a colour to point at, the built-in weights stand.
            if (m_useSuppliedConstant && m_constant->Get() != nullptr)
                compiler.SetConstantColorPtr(*m_constant);
            else if (m_blurAlpha)
                compiler.SetConstantColor(PackClamped(1.0f, 1.0f, 1.0f, 0.33333f));
            else
                compiler.SetConstantColor(PackClamped(0.33333f, 0.33333f, 0.33333f, 1.0f));
        }
        // Stage 0 yields texture times constant; each later stage adds its own product to the
        // current value. With three stages and the weight 0.33333, a texel of 1.0 seen by all of
        // them grows from 0.33333 through 0.66666 to 0.99999. The third argument has no effect on
        // the modulate of stage 0.
        const _TEXTUREOP accumulate = stage == 0 ? TEXTUREOP_MODULATE : TEXTUREOP_MULTIPLYADD;
        const _TEXTUREARGUMENT third = stage == 0 ? TEXTUREARGUMENT_CONSTANT : TEXTUREARGUMENT_CURRENT;
        // Only one channel group carries the sum, and the other just repeats the constant. That is
        // why the built-in weights put 0.33333 in the summed group and 1.0 in the other, which
        // comes out as plain white or full alpha.
        if (m_blurAlpha) {
            program.Color(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_CONSTANT,
                          TEXTUREARGUMENT_CONSTANT);
            program.Alpha(accumulate, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CONSTANT, third);
        } else {
            program.Color(accumulate, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CONSTANT, third);
            program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_CONSTANT,
                          TEXTUREARGUMENT_CONSTANT);
        }
        program.At();
        ClampStage();
        compiler.SetTexture(*m_texture);
        StageCoordinates(TEXCOORDMODE_PASSTHRU, TEXCOORDTYPE_COUNT2, false, 0);
        program.End();
    }
}

void PixelShader_AlphaToColorModConstant::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    CompilerFrontEndVersion1& compiler = program.Compiler();
    // Nothing has been set yet when Begin declines, so the function can simply leave.
    if (!program.Begin())
        return;
    // With no colour to point at, the blit is opaque white.
    if (m_constant->Get() != nullptr)
        compiler.SetConstantColorPtr(*m_constant);
    else
        compiler.SetConstantColor(oxa::ColorPacked(0xFFFFFFFFu));
    // Colour is the constant alone and alpha is the texture's; the texture's own colour is not
    // used. It takes a source-alpha blend, as Effect_HazeBlur picks when both of its flags are
    // set, to multiply the two.
    program.Color(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_CONSTANT);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_CONSTANT);
    program.At();
    ClampStage();
    compiler.SetTexture(*m_texture);
    StageCoordinates(TEXCOORDMODE_PASSTHRU, TEXCOORDTYPE_COUNT2, false, 0);
    program.End();
}

} // namespace ozm_shaderlib
