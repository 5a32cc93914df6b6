/*
 * Builds the five depth-of-field effects and the pixel shaders they draw with. An effect gives its
 * textures, colours and material a name and id in DefineParameters, then DefineEffect describes
 * technique zero as one pass and hands the pixel shader pointers to those members. DefineShader
 * comes in two kinds: the out-focus, blur and curve look-up shaders open a whole program with
 * BeginProgram, describe its samplers and close it with EndProgram, while the constant and
 * interpolation shaders are put together from texture stages with StageProgram. In both, a failed
 * begin means returning at once, without the matching end.
 */
#include <ozm_tavik/DepthOfFieldShaders.h>

#include "FullScreenPass.h"
#include "ShaderStages.h"

#include <ozm_shaderlib/ShaderPrograms.h>

#include <orvo/Configuration.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>
#include <orvo_shaderlib/ShaderLoader.h>
#include <orvo_shaderlib/StageProgram.h>
#include <orvo_shaderlib/VertexShaderFixedPipe.h>

#include <climits>

namespace tavik {

namespace {

using orvo::CompilerFrontEndVersion1;

constexpr auto kPoint = orvo::TEXTUREFILTERTYPE_POINT;
constexpr auto kLinear = orvo::TEXTUREFILTERTYPE_LINEAR;
constexpr auto kClamp = orvo::TEXTUREADDRESSMODE_CLAMP;
constexpr auto kWrap = orvo::TEXTUREADDRESSMODE_WRAP;

// Filled by position in brace lists, so the field order matters to the callers: {kLinear, kLinear,
// kPoint, kClamp, kClamp, kWrap} means linear min and mag, point mip, clamped u and v, wrapped w.
struct SamplerSetup {
    orvo::_TEXTUREFILTERTYPE min, mag, mip;
    orvo::_TEXTUREADDRESSMODE u, v, w;
};

// Opens the pixel program: the loaded file on the Windows branch, the back
// end's built-in program (compiled, then enabled) on this platform's.
// Without either the render task takes the default shader and the answer is
// false.
bool BeginProgram(orvo::RenderTask* task, const char* file, void (CompilerFrontEndVersion1::*compile)(),
                  void (CompilerFrontEndVersion1::*enable)())
{
    // After true the program is open, and the caller has to describe its samplers and call
    // EndProgram. After false it must do neither, since the task already has the default shader.
    CompilerFrontEndVersion1& compiler = ozm_shaderlib::Compiler();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.PixelShaderBegin();
    if (ozm_shaderlib::IsWindowsShaderProgramBranch()) {
        orvo::ShaderLoader* loader = orvo_shaderloader::CreatePixelShaderASMFromFile(file);
        if (loader == nullptr || !ozm_shaderlib::ProgramAccepted()) {
            compiler.DefaultShader(task);
            return false;
        }
        ozm_shaderlib::GetShaderProgramFrontEnd().ASMBegin(loader);
        return true;
    }
    if (!orvo::Configuration::Get()->caps.opengl.pixel_shader_supported) {
        compiler.DefaultShader(task);
        return false;
    }
    (compiler.*compile)();
    (compiler.*enable)();
    return true;
}

// One sampler of the open program: `texture` through the first coordinates,
// passed through in two components.
void ProgramSampler(uint32_t index, orvo::TEXREF& texture, const SamplerSetup& setup)
{
    // The index is the sampler number that the program reads, so reordering the calls is harmless,
    // but renumbering them feeds a texture to the wrong input.
    ozm_shaderlib::ShaderProgramFrontEnd& programs = ozm_shaderlib::GetShaderProgramFrontEnd();
    ozm_shaderlib::Compiler().SetCompilationContext(__FILE__, __LINE__);
    programs.ASMSamplerBegin(index);
    programs.DXSamplerSetTexture(texture);
    programs.DXSamplerSetTexCoordMode(orvo::TEXCOORDMODE_PASSTHRU);
    programs.DXSamplerSetTexCoordType(orvo::TEXCOORDTYPE_COUNT2);
    programs.DXSamplerSetTexCoordProjected(false);
    // Samplers share coordinate set 0; a shift between them has to come from the vertex shader's
    // texture matrices, as in the blur.
    programs.DXSamplerSetTexCoordId(0u);
    programs.DXSamplerSetTextureFilterType(orvo::TEXTURE_FILTER_MIN, setup.min);
    programs.DXSamplerSetTextureFilterType(orvo::TEXTURE_FILTER_MAG, setup.mag);
    programs.DXSamplerSetTextureFilterType(orvo::TEXTURE_FILTER_MIP, setup.mip);
    programs.DXSamplerSetTextureAddressMode(orvo::TEXTURE_ADDRESS_U, setup.u);
    programs.DXSamplerSetTextureAddressMode(orvo::TEXTURE_ADDRESS_V, setup.v);
    programs.DXSamplerSetTextureAddressMode(orvo::TEXTURE_ADDRESS_W, setup.w);
    programs.ASMSamplerEnd();
}

void EndProgram()
{
    ozm_shaderlib::GetShaderProgramFrontEnd().ASMEnd();
}

void DefineColorParameter(orvo::COLOR_U32& color, orvo::ResourceParameterized* owner, const char* name, uint32_t id)
{
    color.DefineParameter(owner, name, id, shaderstages::kTransient, oxa::ColorPacked(0u), oxa::ColorPacked(0u),
                          oxa::ColorPacked(0xFFFFFFFFu));
}

void DefineIndexParameter(orvo::S32& value, orvo::ResourceParameterized* owner, const char* name, uint32_t id)
{
    // The default 0 makes both interpolated textures use the first coordinate set until another
    // index is set.
    value.DefineParameter(owner, name, id, shaderstages::kTransient, orvo::Parameter::GUITYPE_DEFAULT, 0, INT32_MIN, INT32_MAX);
}

// White emitted, the other colours transparent black.
void SetWhiteEmittedMaterial(orvo::MATERIAL& material)
{
    fullscreen::SetMaterial(material, 0xFFFFFFFFu, 0u, 0u, 0u, 1.0f, 1.0f);
}

} // namespace

// --- EffectOutFocus --------------------------------------------------------

EffectOutFocus::EffectOutFocus()
{
    FinishConstruction();
    fullscreen::SetCopyMaterial(m_material, 1.0f);
}

void EffectOutFocus::DefineParameters()
{
    m_textureZ.DefineParameter(this, "texture_z", 0, shaderstages::kTransient);
    m_textureAlphaLUT.DefineParameter(this, "texture_alpha_lut", 1, shaderstages::kTransient);
    m_sharp.DefineParameter(this, "texture_sharp", 2, shaderstages::kTransient);
    m_blurred.DefineParameter(this, "texture_blurred", 3, shaderstages::kTransient);
    m_material.DefineParameters(this, 4, shaderstages::kTransient);
    // Default 0, range 0 to 2: one value for each of the three programs PixelShaderOutFocus
    // chooses from.
    m_debugMode.DefineParameter(this, "debug_mode", 5, shaderstages::kTransient, orvo::Parameter::GUITYPE_DEFAULT, 0, 0, 2);
}

orvo::Effect::Result EffectOutFocus::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    // The debug mode picks the program: a change compiles again.
    m_debugMode.SetCritical();
    return ozm_shaderlib::DescribeTechniqueZero(technique, [&] {
        PixelShaderOutFocus pixelShader(task);
        pixelShader.m_textureZ = &m_textureZ;
        pixelShader.m_textureAlphaLUT = &m_textureAlphaLUT;
        pixelShader.m_sharp = &m_sharp;
        pixelShader.m_blurred = &m_blurred;
        // Copied by value, while the textures are passed as pointers: the mode is needed only to
        // choose the program when the shader is defined, so a new one takes effect with the next
        // compilation.
        pixelShader.m_debugMode = m_debugMode.Get();
        shaderstages::IdentityPass<4>(task, m_material, pixelShader);
    });
}

void PixelShaderOutFocus::DefineShader()
{
    // A mode other than 1 or 2 takes the normal program. The file name counts on the Windows
    // branch alone; the built-in program is the same for the three modes.
    const char* file = m_debugMode == 1   ? "/common/shader/ps_outfocus_dbg1.asm"
                       : m_debugMode == 2 ? "/common/shader/ps_outfocus_dbg2.asm"
                                          : "/common/shader/ps_outfocus.asm";
    if (!BeginProgram(GetRenderTask(), file, &CompilerFrontEndVersion1::CompileOutFocusPS,
                      &CompilerFrontEndVersion1::EnableOutFocusPS))
        return;
    // Sampler numbers equal the parameter ids 0 to 3 from DefineParameters. The w mode plays no
    // part, as the coordinates have two components.
    ProgramSampler(0, *m_textureZ, {kLinear, kLinear, kLinear, kClamp, kClamp, kClamp});
    ProgramSampler(1, *m_textureAlphaLUT, {kPoint, kPoint, kPoint, kClamp, kClamp, kClamp});
    ProgramSampler(2, *m_sharp, {kPoint, kPoint, kPoint, kClamp, kClamp, kWrap});
    ProgramSampler(3, *m_blurred, {kPoint, kPoint, kPoint, kClamp, kClamp, kWrap});
    EndProgram();
}

// --- EffectBlur ------------------------------------------------------------

EffectBlur::EffectBlur()
{
    FinishConstruction();
    fullscreen::SetCopyMaterial(m_material, 1.0f);
}

void EffectBlur::DefineParameters()
{
    m_texture.DefineParameter(this, "texture", 0, shaderstages::kTransient);
    m_material.DefineParameters(this, 1, shaderstages::kTransient);
}

orvo::Effect::Result EffectBlur::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return ozm_shaderlib::DescribeTechniqueZero(technique, [&] {
        // The taps' offsets are those of the texture bound at compilation.
        uint16_t width = 0, height = 0, depth = 0;
        // Without a texture the size stays 0 and the offsets become 0, which avoids a division by
        // zero; the four taps then fall on one point.
        if (orvo::Texture* texture = m_texture.Get())
            texture->GetTextureDimensions(width, height, depth);
        // One and a half texels in texture coordinates: for a width of 640, 1.5 / 640 is about
        // 0.00234. From a texel's centre that lands midway between the next two texels, so linear
        // filtering averages both in one tap.
        const float du = width > 0 ? 1.5f / width : 0.0f;
        const float dv = height > 0 ? 1.5f / height : 0.0f;
        const oxa::Vector3 offsets[4] = {{-du, 0.0f, 0.0f}, {du, 0.0f, 0.0f}, {0.0f, -dv, 0.0f}, {0.0f, dv, 0.0f}};
        // The vertex shader keeps pointers to these matrices, so they have to outlive the
        // BlendedPass call below.
        orvo::F32_4x4 taps[4];
        orvo_shader::VertexShaderFixedPipe<4> vertexShader(task);
        vertexShader.m_material = &m_material;
        for (uint32_t i = 0; i < 4; ++i) {
            oxa::Matrix44 tap = oxa::Matrix44::Identity;
            tap.SetTranslation(offsets[i]);
            taps[i].Set(tap);
            vertexShader.m_texCoordMatrices[i] = &taps[i];
        }
        PixelShaderBlur pixelShader(task);
        pixelShader.m_texture = &m_texture;
        // One and zero replace what the target held, so an old picture in a scratch buffer does
        // not show through.
        ozm_shaderlib::BlendedPass(vertexShader, pixelShader, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
    });
}

void PixelShaderBlur::DefineShader()
{
    if (!BeginProgram(GetRenderTask(), "/common/shader/ps_blur.asm", &CompilerFrontEndVersion1::CompileBlurPS,
                      &CompilerFrontEndVersion1::EnableBlurPS))
        return;
    // One texture bound four times: sampler i takes the tap that matrix i moves, so left and right
    // are 0 and 1, and the vertical pair is 2 and 3.
    ProgramSampler(0, *m_texture, {kLinear, kLinear, kLinear, kWrap, kWrap, kWrap});
    ProgramSampler(1, *m_texture, {kLinear, kLinear, kPoint, kWrap, kWrap, kWrap});
    ProgramSampler(2, *m_texture, {kLinear, kLinear, kPoint, kClamp, kClamp, kWrap});
    ProgramSampler(3, *m_texture, {kLinear, kLinear, kPoint, kClamp, kClamp, kWrap});
    EndProgram();
}

// --- EffectZConst ----------------------------------------------------------

EffectZConst::EffectZConst()
{
    FinishConstruction();
    SetWhiteEmittedMaterial(m_material);
}

void EffectZConst::DefineParameters()
{
    DefineColorParameter(m_constant, this, "constant", 0);
    m_material.DefineParameters(this, 1, shaderstages::kTransient);
}

orvo::Effect::Result EffectZConst::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return ozm_shaderlib::DescribeTechniqueZero(technique, [&] {
        PixelShaderZConst pixelShader(task);
        pixelShader.m_constant = &m_constant;
        shaderstages::IdentityPass<1>(task, m_material, pixelShader);
    });
}

void PixelShaderZConst::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    if (!program.Begin())
        return;
    program.Compiler().SetConstantColor(*m_constant);
    // SELECTARG1 passes its first argument on and ignores the others, so colour is the constant
    // and alpha is the diffuse alpha. The constant's own alpha does not reach the target.
    program.Color(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_DIFFUSE);
    program.At();
    program.End();
}

// --- EffectAlphaLUT --------------------------------------------------------

EffectAlphaLUT::EffectAlphaLUT()
{
    FinishConstruction();
    SetWhiteEmittedMaterial(m_material);
}

void EffectAlphaLUT::DefineParameters()
{
    m_focusTexture.DefineParameter(this, "texture_focus", 0, shaderstages::kTransient);
    m_curveArray.DefineParameter(this, "texture_curves", 1, shaderstages::kTransient);
    m_material.DefineParameters(this, 2, shaderstages::kTransient);
}

orvo::Effect::Result EffectAlphaLUT::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return ozm_shaderlib::DescribeTechniqueZero(technique, [&] {
        PixelShaderAlphaLUT pixelShader(task);
        pixelShader.m_focusTexture = &m_focusTexture;
        pixelShader.m_curveArray = &m_curveArray;
        shaderstages::IdentityPass<2>(task, m_material, pixelShader);
    });
}

void PixelShaderAlphaLUT::DefineShader()
{
    if (!BeginProgram(GetRenderTask(), "/common/shader/ps_alphalut.asm", &CompilerFrontEndVersion1::CompileAlphaLutPS,
                      &CompilerFrontEndVersion1::EnableAlphaLutPS))
        return;
    // The focus texture carries the interpolated reference in colour and the ramp in alpha; both
    // reach the program through this one sampler.
    ProgramSampler(0, *m_focusTexture, {kLinear, kLinear, kLinear, kClamp, kClamp, kClamp});
    ProgramSampler(1, *m_curveArray, {kLinear, kLinear, kPoint, kClamp, kClamp, kClamp});
    EndProgram();
}

// --- EffectZLerp -----------------------------------------------------------

EffectZLerp::EffectZLerp()
{
    FinishConstruction();
    // Black and transparent throughout, unlike the white material of the other stage-built effect:
    // colour comes from the textures alone.
    fullscreen::SetMaterial(m_material, 0u, 0u, 0u, 0u, 1.0f, 1.0f);
}

void EffectZLerp::DefineParameters()
{
    m_from.DefineParameter(this, "texture_from", 0, shaderstages::kTransient);
    m_to.DefineParameter(this, "texture_to", 1, shaderstages::kTransient);
    DefineColorParameter(m_constant, this, "constant", 2);
    DefineIndexParameter(m_texCoordFrom, this, "texture coordinate id from", 3);
    DefineIndexParameter(m_texCoordTo, this, "texture coordinate id to", 4);
    m_material.DefineParameters(this, 5, shaderstages::kTransient);
}

orvo::Effect::Result EffectZLerp::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return ozm_shaderlib::DescribeTechniqueZero(technique, [&] {
        PixelShaderZLerp pixelShader(task);
        pixelShader.m_from = &m_from;
        pixelShader.m_to = &m_to;
        pixelShader.m_constant = &m_constant;
        pixelShader.m_texCoordFrom = &m_texCoordFrom;
        pixelShader.m_texCoordTo = &m_texCoordTo;
        shaderstages::IdentityPass<2>(task, m_material, pixelShader);
    });
}

void PixelShaderZLerp::DefineShader()
{
    using namespace orvo;
    orvo_shader::StageProgram program;
    CompilerFrontEndVersion1& compiler = program.Compiler();
    // Two stages are needed because a stage samples one texture. The first loads the from texture
    // into the current colour: SELECTARG2 takes the second argument, here the texture.
    if (!program.Begin())
        return;
    program.Color(TEXTUREOP_SELECTARG2, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    // Diffuse alpha passes unchanged through both stages. It does not reach the focus texture,
    // because ZLerpRenderer::Render masks alpha writes.
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_DIFFUSE);
    program.At();
    // Point sampling loses nothing, as a reference texture holds one depth value over its whole
    // area.
    shaderstages::ClampedPointStage();
    shaderstages::SampleStage(*m_from, *m_texCoordFrom);
    program.End();
    // current × t + texture × (1 − t), the weight in the constant.
    if (!program.Begin())
        return;
    compiler.SetConstantColor(*m_constant);
    // With t = 0.25, a from value of 200 and a to value of 100 give 200 × 0.25 + 100 × 0.75 = 125.
    program.Color(TEXTUREOP_LERP, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CONSTANT);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CONSTANT);
    program.At();
    shaderstages::ClampedPointStage();
    shaderstages::SampleStage(*m_to, *m_texCoordTo);
    program.End();
}

// DepthOfFieldEffect::Init calls this before its renderers make their effects. A new effect class
// needs a line here and one in UnregisterDepthOfFieldEffects.
void RegisterDepthOfFieldEffects()
{
    EffectOutFocus::Register(false);
    EffectBlur::Register(false);
    EffectZConst::Register(false);
    EffectAlphaLUT::Register(false);
    EffectZLerp::Register(false);
}

// DepthOfFieldEffect::DeInit calls this first, while the renderers still hold their effects.
void UnregisterDepthOfFieldEffects()
{
    EffectOutFocus::Unregister();
    EffectBlur::Unregister();
    EffectZConst::Unregister();
    EffectAlphaLUT::Unregister();
    EffectZLerp::Unregister();
}

} // namespace tavik
