/*
 * Holds the shaders and helpers that combine lightmaps, colour factors and a base texture, through
 * fixed texture stages or an assembly pixel shader. The fixed-stage shaders chain their work: a
 * stage leaves its colour in CURRENT and the next multiplies, adds or inverts it. Factors go
 * through WhiteIfUnset, so a missing colour multiplies by one. A stage is filled and ended only if
 * BeginClamped accepts it, so a refused second stage leaves the first stage's result as the
 * output. Shader members are pointers that the effect sets before the pass is compiled.
 */
#include <ozm_shaderlib/LightmapShaders.h>

#include <ozm_shaderlib/ShaderPrograms.h>

#include <orvo_shaderlib/ShaderLoader.h>
#include <orvo_shaderlib/StageProgram.h>
#include <orvo_shaderlib/VertexLighting.h>

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Configuration.h>
#include <orvo/RenderTask.h>

#include <base/Color.h>
#include <base/ColorPacked.h>

#include <algorithm>
#include <cstdio>

namespace ozm_shaderlib {

using orvo_shader::StageProgram;

namespace {

// The colours that stand in for unset factors. Static: the compiler keeps
// their addresses for every replay.
oxa::ColorPacked g_whitePacked(0xFFFFFFFFu);
oxa::Color g_white(1.0f, 1.0f, 1.0f, 1.0f);
orvo::COLOR_U32_PTR g_whitePackedParameter(&g_whitePacked);
orvo::COLOR_F32_4_PTR g_whiteParameter(&g_white);

// Filtering is set on the compiler's open stage, so this is called after BeginClamped has accepted
// one.
void LinearFilters(const StageProgram& program)
{
    program.At();
    program.Compiler().SetTextureFilterType(orvo::TEXTURE_FILTER_MIN, orvo::TEXTUREFILTERTYPE_LINEAR);
    program.Compiler().SetTextureFilterType(orvo::TEXTURE_FILTER_MAG, orvo::TEXTUREFILTERTYPE_LINEAR);
    program.Compiler().SetTextureFilterType(orvo::TEXTURE_FILTER_MIP, orvo::TEXTUREFILTERTYPE_LINEAR);
}

// Takes the state as a flag so that a caller can also switch the inversion off explicitly. When
// on, the stage reads 1 - argument 2.
void ComplementColorArg2(const StageProgram& program, bool on)
{
    program.At();
    program.Compiler().SetColorArg2Complement(on);
}

void ComplementColorArg1(const StageProgram& program)
{
    program.At();
    program.Compiler().SetColorArg1Complement(true);
}

// The vertex processing of the lightmap passes' own vertex shaders: no
// light adds to the emissive colour, the task's world matrix and skinning.
void UnlitEmissiveVertices(orvo::RenderTask* task, orvo::COLOR_F32_4_PTR& emissive)
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.VertexShaderBegin();
    compiler.SetMaterialEmitted(WhiteIfUnset(emissive));
    // With ambient, diffuse and specular black, each light's contribution is multiplied by zero,
    // and the vertex colour stays exactly the emissive one.
    compiler.SetMaterialAmbient(oxa::ColorPacked(0u));
    compiler.SetMaterialDiffuse(oxa::ColorPacked(0u));
    compiler.SetMaterialSpecular(oxa::ColorPacked(0u));
    compiler.SetMaterialSpecularExponent(0.0f);
    compiler.SetMaterialAlpha(1.0f);
    compiler.SetWorldMatrix(task->GetWorldMatrixParameter());
    compiler.PrepareSkinningMatrixArray(task);
}

} // namespace

// Emits full white and reflects nothing, so the vertex colour is 1 whatever the lights are, and a
// stage that multiplies by it leaves its texture unchanged.
UnlitWhiteMaterial::UnlitWhiteMaterial()
{
    m_material.m_emitted.Set(1.0f, 1.0f, 1.0f, 1.0f);
    m_material.m_ambient.Set(oxa::ColorPacked(0u));
    m_material.m_diffuse.Set(oxa::ColorPacked(0u));
    m_material.m_specular.Set(oxa::ColorPacked(0u));
    m_material.m_specularExponent.Set(0.0f);
    m_material.m_alpha.Set(1.0f);
}

// Copies the few device limits the lightmap effects choose their path by. Effect_CumulModLightmap,
// for one, draws two slots in a single pass only when multiplyAdd is set.
LightmapCaps LightmapCaps::Read()
{
    const orvo::Configuration::Caps& caps = orvo::Configuration::Get()->caps;
    LightmapCaps result;
    result.textureStages = caps.min_max.max_texture_stages;
    result.multiplyAdd = caps.texture.textureOp[orvo::TEXTUREOP_MULTIPLYADD];
    result.perStageConstant = caps.per_stage_constant;
    result.directxPixelShaders = caps.directx.pixel_shader_supported;
    return result;
}

// The stand-in is bound in place of the parameter, so the parameter becomes
// critical: pointing it at a colour later compiles the task again.
orvo::COLOR_U32_PTR& WhiteIfUnset(orvo::COLOR_U32_PTR& color)
{
    if (color.Get())
        return color;
    color.SetCritical();
    // The returned reference is to an object shared by all shaders, so callers may bind it but
    // must not write through it.
    return g_whitePackedParameter;
}

orvo::COLOR_F32_4_PTR& WhiteIfUnset(orvo::COLOR_F32_4_PTR& color)
{
    if (color.Get())
        return color;
    color.SetCritical();
    return g_whiteParameter;
}

// A single stage whose operations the caller picks: colour works on (constant, texture), alpha on
// (diffuse, texture). With MODULATE for colour, a constant of 0.5 and a texel of 0.6 give 0.3.
void PixelShader_ConstantOpTexture::DefineShader()
{
    const StageProgram program;
    if (!program.BeginClamped())
        return;
    program.Color(*m_colorOp, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
    program.Alpha(*m_alphaOp, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
    program.At();
    program.Compiler().SetConstantColorPtr(WhiteIfUnset(*m_constantColor));
    program.Sample(*m_texture, *m_texCoordId);
    program.End();
}

void PixelShader_Add_2_Lightmaps_Mul_Add::DefineShader()
{
    const StageProgram program;
    if (program.BeginClamped()) {
        program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
        program.Alpha(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE,
                      orvo::TEXTUREARGUMENT_TEXTURE);
        program.At();
        program.Compiler().SetConstantColorPtr(WhiteIfUnset(*m_constantColor1));
        program.Sample(*m_lightmap1, *m_texCoordId);
        program.End();
    }
    if (!program.BeginClamped())
        return;
    // MULTIPLYADD multiplies the first two arguments and adds the third, so CURRENT has to stay
    // last to carry the first lightmap's product.
    program.Color(orvo::TEXTUREOP_MULTIPLYADD, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_CURRENT);
    // Takes the final alpha from the vertices, replacing the constant's alpha that the first stage
    // selected.
    program.Alpha(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
    program.Sample(*m_lightmap2, *m_texCoordId);
    program.End();
}

// Carries a colour factor to the pixel stages as the vertex diffuse colour. The material is set up
// first, then the active lights are applied to it.
void VertexShaderConstantInEmissive::DefineShader()
{
    UnlitEmissiveVertices(GetRenderTask(), *m_emissive);
    VertexFIXED_LightStd(GetRenderTask(), GetActiveLights(), GetLightOffset(), GetLightNb());
}

// The first stage forms lightmap times constant. With m_modulate the second gives base * (1 -
// product): 0.5 * 0.4 = 0.2, and a base of 0.5 becomes 0.4. Without it the product passes through
// and the base can contribute only its alpha.
void PixelShader_ColorBlendLightmapModulate_ModDiffuse::DefineShader()
{
    const StageProgram program;
    if (program.BeginClamped()) {
        program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_CONSTANT);
        program.At();
        program.Compiler().SetConstantColorPtr(WhiteIfUnset(*m_constantColor));
        program.Sample(*m_lightmap, *m_lightmapTexCoordId);
        program.End();
    }
    if (!program.BeginClamped())
        return;
    if (m_modulate)
        program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE);
    else
        program.Color(orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE);
    // Tied to the same flag as the operation: if the inversion stayed on for SELECTARG2, the pass
    // would output 1 - product.
    ComplementColorArg2(program, m_modulate);
    // Alpha comes from the base texture or the vertices and never from CURRENT, so the first stage
    // does not need to set one.
    program.Alpha(m_alphaFromBase ? orvo::TEXTUREOP_SELECTARG1 : orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_TEXTURE,
                  orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE);
    program.Sample(*m_baseTexture, *m_baseTexCoordId);
    program.End();
}

// Computes texture1 * (1 - texture2), with alpha from texture1. A texture2 value of 0.25 over a
// texture1 value of 0.8 gives 0.6. Texture2 is fetched first because the inversion applies to
// CURRENT, and each texture has its own coordinate id.
void PixelShader_Tex1MulCompTex2::DefineShader()
{
    const StageProgram program;
    if (program.BeginClamped()) {
        program.Color(orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
        program.Alpha(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
        program.Sample(*m_texture2, *m_texCoordId2);
        program.End();
    }
    if (!program.BeginClamped())
        return;
    program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE);
    ComplementColorArg1(program);
    program.Alpha(orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE);
    program.Sample(*m_texture1, *m_texCoordId1);
    program.End();
}

// Computes base + lightmap * constant: 0.4 + 0.5 * 0.6 = 0.7. Unlike the modulating shaders, it
// uses the lightmap product without inverting it, so the base is only brightened.
void PixelShader_Base_1_Additive::DefineShader()
{
    const StageProgram program;
    if (program.BeginClamped()) {
        program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
        program.At();
        program.Compiler().SetConstantColorPtr(WhiteIfUnset(*m_constantColor));
        program.Sample(*m_lightmap, *m_texCoordId);
        program.End();
    }
    if (!program.BeginClamped())
        return;
    program.Color(orvo::TEXTUREOP_ADD, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE);
    program.Alpha(m_alphaFromBase ? orvo::TEXTUREOP_SELECTARG1 : orvo::TEXTUREOP_SELECTARG2, orvo::TEXTUREARGUMENT_TEXTURE,
                  orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE);
    program.Sample(*m_baseTexture, *m_texCoordId);
    program.End();
}

// Puts the base texture at stage number modulate, with the darkening lightmaps before it and the
// adding ones after. For modulate 2 and four stages: L0*F0, then + L1*F1, then base * (1 - sum),
// then + L2*F2. A stage count must therefore include one stage for the base.
void PixelShaderLightmap_FP_4Tex_MulAdd_ConstPerStage::DefineShader()
{
    const StageProgram program;
    // Both counts shape the stages that are built, so a change in either must compile the task
    // again.
    m_modulateCount->SetCritical();
    m_stageCount->SetCritical();
    // The effect hands counts within the three slots; no slot beyond them
    // is read whatever the counts say.
    const int32_t modulate = std::clamp(m_modulateCount->Get(), 0, 3);
    // Four stages hold the base and three lightmaps. A zero or negative count skips the loop
    // altogether.
    const int32_t stages = std::min(m_stageCount->Get(), 4);
    // Counts lightmaps, not stages: it stands still at the base stage, so the adding lightmaps
    // continue with the slot after the last modulating one.
    int32_t slot = 0;
    for (int32_t i = 0; i < stages; ++i) {
        if (!program.BeginClamped())
            continue;
        LinearFilters(program);
        orvo::TEXREF* texture = m_baseTexture;
        const bool usesLightmap = !(i == 0 && modulate == 0) && i != modulate && slot < 3;
        // With nothing to darken it, the base opens the chain unchanged and every later stage adds
        // a lightmap to it.
        if (i == 0 && modulate == 0) {
            program.Color(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE,
                          orvo::TEXTUREARGUMENT_TEXTURE);
            program.Alpha(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE,
                          orvo::TEXTUREARGUMENT_TEXTURE);
        } else if (i == modulate) {
            // Inverts the summed lightmaps held in CURRENT: a sum of 0.3 leaves 0.7 of the base.
            ComplementColorArg2(program, true);
            program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT,
                          orvo::TEXTUREARGUMENT_CURRENT);
            program.Alpha(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE,
                          orvo::TEXTUREARGUMENT_TEXTURE);
        } else if (usesLightmap) {
            texture = m_lightmaps[slot];
            program.At();
            // A constant per stage lets each lightmap have its own factor within one pass; a
            // single shared constant could hold just one.
            program.Compiler().SetStageConstantColorPtr(WhiteIfUnset(*m_factors[slot]));
            // The first stage has no earlier sum to add to, so it multiplies only.
            if (i == 0) {
                program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_STAGECONSTANT,
                              orvo::TEXTUREARGUMENT_CURRENT);
                program.Alpha(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_STAGECONSTANT,
                              orvo::TEXTUREARGUMENT_TEXTURE);
            } else {
                program.Color(orvo::TEXTUREOP_MULTIPLYADD, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_STAGECONSTANT,
                              orvo::TEXTUREARGUMENT_CURRENT);
                // After the base stage CURRENT holds the base's alpha, and selecting it keeps the
                // adding lightmaps from overwriting it.
                program.Alpha(orvo::TEXTUREOP_SELECTARG1,
                              i < modulate ? orvo::TEXTUREARGUMENT_TEXTURE : orvo::TEXTUREARGUMENT_CURRENT,
                              orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE);
            }
            ++slot;
        }
        program.Sample(*texture, *m_texCoordId);
        program.End();
    }
}

// The two counts pick the program: 2 and 1 give "/common/shader/ps_lightmap_2_mod_1_add.asm". A
// file must exist under that name for each combination in use, or the shader falls back to the
// default one.
oxa::BasicString LightmapAsmFileName(int32_t modulateCount, int32_t additiveCount)
{
    char name[256];
    std::snprintf(name, sizeof name, "/common/shader/ps_lightmap_%d_mod_%d_add.asm", static_cast<int>(modulateCount),
                  static_cast<int>(additiveCount));
    return oxa::BasicString(name);
}

// Runs an assembly program chosen by the modulate and additive counts. The program relies on the
// layout bound here: constant i is the factor of slot i, sampler 0 is the base and sampler i + 1
// is the lightmap of slot i.
void PixelShaderLightmap_ASM_ModAdd::DefineShader()
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.PixelShaderBegin();
    orvo::ShaderLoader* loader = orvo_shaderloader::CreatePixelShaderASMFromFile(
        LightmapAsmFileName(m_modulateCount->Get(), m_additiveCount->Get()));
    const bool canTakeShader = compiler.IsVertexShader() ||
                               (compiler.IsPixelShader() && orvo::Configuration::Get()->caps.directx.pixel_shader_supported);
    // The default shader is chosen before ASMBegin, so this early return leaves no assembly block
    // open.
    if (!loader || !canTakeShader) {
        compiler.DefaultShader(GetRenderTask());
        return;
    }
    ShaderProgramFrontEnd& programs = GetShaderProgramFrontEnd();
    programs.ASMBegin(loader);
    const int32_t lightmapCount = std::clamp(m_lightmapCount->Get(), 0, 3);
    for (int32_t i = 0; i < lightmapCount; ++i)
        programs.ASMSetConstant(static_cast<uint32_t>(i), WhiteIfUnset(*m_factors[i]));
    // Runs to lightmapCount inclusive because the base takes sampler 0. Two lightmaps use samplers
    // 0 to 2, and with none the base is still bound.
    for (int32_t sampler = 0; sampler <= lightmapCount; ++sampler) {
        programs.ASMSamplerBegin(static_cast<uint32_t>(sampler));
        programs.DXSamplerSetTexture(sampler == 0 ? *m_baseTexture : *m_lightmaps[sampler - 1]);
        programs.DXSamplerSetTexCoordMode(orvo::TEXCOORDMODE_PASSTHRU);
        programs.DXSamplerSetTexCoordType(orvo::TEXCOORDTYPE_COUNT2);
        programs.DXSamplerSetTexCoordProjected(false);
        programs.DXSamplerSetTexCoordId(*m_texCoordId);
        programs.DXSamplerSetTextureFilterType(orvo::TEXTURE_FILTER_MIN, orvo::TEXTUREFILTERTYPE_LINEAR);
        programs.DXSamplerSetTextureFilterType(orvo::TEXTURE_FILTER_MAG, orvo::TEXTUREFILTERTYPE_LINEAR);
        programs.DXSamplerSetTextureFilterType(orvo::TEXTURE_FILTER_MIP, orvo::TEXTUREFILTERTYPE_LINEAR);
        programs.DXSamplerSetTextureAddressMode(orvo::TEXTURE_ADDRESS_U, orvo::TEXTUREADDRESSMODE_CLAMP);
        programs.DXSamplerSetTextureAddressMode(orvo::TEXTURE_ADDRESS_V, orvo::TEXTUREADDRESSMODE_CLAMP);
        programs.DXSamplerSetTextureAddressMode(orvo::TEXTURE_ADDRESS_W, orvo::TEXTUREADDRESSMODE_CLAMP);
        programs.ASMSamplerEnd();
    }
    programs.ASMEnd();
}

} // namespace ozm_shaderlib
