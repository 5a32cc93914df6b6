/*
 * Implements three shadow and lightmap effects together with the shaders they use. Each
 * DefineEffect handles technique 0, points short-lived shader objects at its own parameters and
 * passes them to the frame; the pixel shaders then write the texture stages one by one, each stage
 * working on the result of the one before. A projected texture is always sampled in stage 0,
 * because that is the stage whose matrix carries the projection. Flags read during compilation are
 * marked critical first, and the exits go through frame.End.
 */
#include <ozm_shaderlib/ShadowProjection.h>

#include <ozm_shaderlib/LightmapShaders.h>

#include "WhiteVertexShader.h"

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/StageProgram.h>
#include <orvo_shaderlib/VertexLighting.h>

#include <orvo/RenderTask.h>

namespace ozm_shaderlib {

using orvo_shader::StageProgram;

namespace {

constexpr auto kShadowPersistent = orvo::Parameter::PERSISTENCE_PERSISTENT;
constexpr auto kShadowTransient = orvo::Parameter::PERSISTENCE_TRANSIENT;

// The stage samples `texture` through camera-space positions projected by
// the stage's texture matrix, or through the plain coordinates of set 0.
void SampleShadowTexture(const StageProgram& program, orvo::TEXREF& texture, bool projected)
{
    // The projected form uses four components and divides by the last one: (2, 1, 0, 4) samples at
    // (0.5, 0.25). The plain form takes two components from the mesh without a division. Mode,
    // count and projection flag have to change together.
    program.At();
    orvo::CompilerFrontEndVersion1& compiler = program.Compiler();
    compiler.SetTexture(texture);
    compiler.SetTexCoordMode(projected ? orvo::TEXCOORDMODE_CAMERASPACEPOSITION : orvo::TEXCOORDMODE_PASSTHRU);
    compiler.SetTexCoordType(projected ? orvo::TEXCOORDTYPE_COUNT4 : orvo::TEXCOORDTYPE_COUNT2);
    compiler.SetTexCoordProjected(projected);
    compiler.SetTexCoordId(projected ? 1u : 0u);
}

// Makes the stage read one minus its second colour argument. The callers place the running result
// there, so that is what gets inverted, not the texture.
void ComplementColorArg2(const StageProgram& program)
{
    program.At();
    program.Compiler().SetColorArg2Complement(true);
}

} // namespace

void Effect_ShadowProjection::DefineParameters()
{
    m_projectionMatrix.DefineParameter(this, "projectionMatrix", 0, kShadowTransient, orvo::Parameter::GUITYPE_DEFAULT,
                                       oxa::Matrix44::Identity);
    m_texture.DefineParameter(this, "texture", 1, kShadowTransient);
    m_lightmap.DefineParameter(this, "lightmap", 2, kShadowTransient);
    m_mask.DefineParameter(this, "mask", 3, kShadowTransient);
    // No parameter takes index 4; the numbering goes from 3 to 5.
    m_cstOff.DefineParameter(this, "cstOff", 5, kShadowTransient);
    // With both factors at ZERO the blend gives black whatever the pass computes, so a user of the
    // effect has to set them.
    m_outputBlendSrc.DefineParameter(this, "outputBlendSrc", 6, kShadowTransient, orvo::OUTPUTBLENDARG_ZERO);
    m_outputBlendDst.DefineParameter(this, "outputBlendDst", 7, kShadowTransient, orvo::OUTPUTBLENDARG_ZERO);
    m_debug.DefineParameter(this, "debug", 8, kShadowPersistent, false);
    // The debug flag changes the stages: a change compiles again.
    m_debug.SetCritical();
}

orvo::Effect::Result Effect_ShadowProjection::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const orvo_shader::EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    if (LightmapCaps::Read().textureStages < 4)
        return frame.End(RESULT_OK); // nothing drawn: the framework chooses another technique
    VertexShader_ShadowProjection4Tex vertexShader(task);
    // The colour travels as emitted light and reaches stage 0 as the diffuse input.
    vertexShader.m_emissive = &m_cstOff;
    vertexShader.m_projection = &m_projectionMatrix;
    PixelShader_ShadowProjection4Tex pixelShader(task);
    pixelShader.m_baseTexture = &m_texture;
    pixelShader.m_lightmap = &m_lightmap;
    pixelShader.m_mask = &m_mask;
    pixelShader.m_debug = &m_debug;
    m_debug.SetCritical();
    frame.Pass(vertexShader, pixelShader);
    frame.At();
    // The factors come from parameters, so the caller decides how the result meets the target;
    // only the addition is fixed.
    frame.Compiler().SetOutputBlendSrc(m_outputBlendSrc);
    frame.Compiler().SetOutputBlendOp(orvo::OUTPUTBLENDOP_ADD);
    frame.Compiler().SetOutputBlendDst(m_outputBlendDst);
    return frame.End(RESULT_OK);
}

void Effect_ShadowProjectedMaskWithLightset::DefineParameters()
{
    m_projectionMatrix.DefineParameter(this, "projectionMatrix", 0, kShadowTransient, orvo::Parameter::GUITYPE_DEFAULT,
                                       oxa::Matrix44::Identity);
    m_lightmap.DefineParameter(this, "lightmap", 1, kShadowTransient);
    m_mask.DefineParameter(this, "mask", 2, kShadowTransient);
    m_cstOff.DefineParameter(this, "cstOff", 3, kShadowTransient);
    m_isProjecting.DefineParameter(this, "isProjecting", 4, kShadowTransient, false);
}

orvo::Effect::Result Effect_ShadowProjectedMaskWithLightset::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const orvo_shader::EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    m_isProjecting.SetCritical();
    // Read once and used twice, for the matrix and for the sampling mode. Were the two to
    // disagree, mesh coordinates would go through the projection, or camera-space positions
    // through the identity.
    const bool projecting = m_isProjecting.Get();
    // Declared before the vertex shader, which keeps the addresses of its material and identity
    // matrix.
    UnlitWhiteMaterial white;
    WhiteVertexShader<2> vertices(task, white, projecting ? m_projectionMatrix : white.m_identity);
    PixelShader_ProjectedMaskWithLightset pixelShader(task);
    pixelShader.m_mask = &m_mask;
    pixelShader.m_lightmap = &m_lightmap;
    pixelShader.m_constantColor = &m_cstOff;
    pixelShader.m_projecting = projecting;
    frame.Pass(vertices.shader, pixelShader);
    // One and zero: the result overwrites the target.
    frame.Blend(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);
    return frame.End(RESULT_OK);
}

void Effect_ShadowProjectedLightmapWithColor::DefineParameters()
{
    m_projectionMatrix.DefineParameter(this, "projectionMatrix", 0, kShadowTransient, orvo::Parameter::GUITYPE_DEFAULT,
                                       oxa::Matrix44::Identity);
    m_isProjecting.DefineParameter(this, "isProjecting", 1, kShadowTransient, false);
    m_isScalingLightmap.DefineParameter(this, "isScalingLightmap", 2, kShadowTransient, false);
    m_texture.DefineParameter(this, "texture", 3, kShadowTransient);
    m_lightmap.DefineParameter(this, "lightmap", 4, kShadowTransient);
    m_outputBlendSrc.DefineParameter(this, "outputBlendSrc", 5, kShadowTransient, orvo::OUTPUTBLENDARG_ZERO);
    m_outputBlendDst.DefineParameter(this, "outputBlendDst", 6, kShadowTransient, orvo::OUTPUTBLENDARG_ZERO);
}

orvo::Effect::Result Effect_ShadowProjectedLightmapWithColor::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const orvo_shader::EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    // Both flags change the stages or the matrix: a change compiles again.
    m_isProjecting.SetCritical();
    m_isScalingLightmap.SetCritical();
    const bool projecting = m_isProjecting.Get();
    UnlitWhiteMaterial white;
    // Halves u and v, so mesh coordinates from 0 to 1 cover one quarter of the lightmap: (0.6,
    // 0.4) becomes (0.3, 0.2). It is a local that must outlive the pass, since the vertex shader
    // stores its address.
    orvo::F32_4x4 halfSize(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    // Projection wins over scaling: with both flags set, the half-size matrix is ignored.
    orvo::F32_4x4& lightmapMatrix =
        projecting ? m_projectionMatrix : (m_isScalingLightmap.Get() ? halfSize : white.m_identity);
    WhiteVertexShader<2> vertices(task, white, lightmapMatrix);
    PixelShader_ProjectedLightmapWithColor pixelShader(task);
    pixelShader.m_lightmap = &m_lightmap;
    pixelShader.m_baseTexture = &m_texture;
    pixelShader.m_projecting = projecting;
    frame.Pass(vertices.shader, pixelShader);
    frame.At();
    frame.Compiler().SetOutputBlendSrc(m_outputBlendSrc);
    frame.Compiler().SetOutputBlendOp(orvo::OUTPUTBLENDOP_ADD);
    frame.Compiler().SetOutputBlendDst(m_outputBlendDst);
    return frame.End(RESULT_OK);
}

void VertexShader_ShadowProjection4Tex::DefineShader()
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.VertexShaderBegin();
    // Emitted light is the only non-zero colour of this material, so the lights described below
    // add nothing and the vertex colour equals the emissive parameter, or white when that is
    // unset.
    compiler.SetMaterialEmitted(WhiteIfUnset(*m_emissive));
    compiler.SetMaterialAmbient(oxa::ColorPacked(0u));
    compiler.SetMaterialDiffuse(oxa::ColorPacked(0u));
    compiler.SetMaterialSpecular(oxa::ColorPacked(0u));
    compiler.SetMaterialSpecularExponent(0.0f);
    compiler.SetMaterialAlpha(1.0f);
    orvo::RenderTask* task = GetRenderTask();
    compiler.SetWorldMatrix(task->GetWorldMatrixParameter());
    compiler.PrepareSkinningMatrixArray(task);
    // Only stage 0 is projected, which ties the mask to the first stage of the pixel shader;
    // stages 1 to 3 pass their coordinates unchanged.
    compiler.SetTexCoordMatrix(*m_projection, 0);
    for (uint32_t stage = 1; stage < 4; ++stage)
        compiler.SetTexCoordMatrix(oxa::Matrix44::Identity, stage);
    VertexFIXED_LightStd(task, GetActiveLights(), GetLightOffset(), GetLightNb());
}

void PixelShader_ShadowProjection4Tex::DefineShader()
{
    const StageProgram program;
    if (program.BeginClamped()) {
        // Vertex colour minus mask, so a bright mask texel removes light: 1 - 0.25 = 0.75.
        program.Color(orvo::TEXTUREOP_SUBTRACT, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CONSTANT);
        SampleShadowTexture(program, *m_mask, true);
        program.End();
    }
    if (program.BeginClamped()) {
        // The lightmap scales what the mask left over: 0.8 * 0.75 = 0.6.
        program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_CONSTANT);
        SampleShadowTexture(program, *m_lightmap, false);
        program.End();
    }
    m_debug->SetCritical();
    // Debug ends here and shows the masked lightmap without the base texture. The flag is tested
    // first, so BeginClamped is not called and no stage is left open without its End.
    if (m_debug->Get() || !program.BeginClamped())
        return;
    // Base texture times the inverse of the running result: with 0.6 from the stage before, a base
    // of 0.5 gives 0.5 * (1 - 0.6) = 0.2. More masked light therefore means a darker output.
    program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_CURRENT);
    ComplementColorArg2(program);
    // Alpha comes from the base texture alone, untouched by mask and lightmap.
    program.Alpha(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_CURRENT);
    SampleShadowTexture(program, *m_baseTexture, false);
    program.End();
}

void PixelShader_ProjectedMaskWithLightset::DefineShader()
{
    const StageProgram program;
    if (program.BeginClamped()) {
        // Here the colour comes from the stage constant and not from the vertices, whose material
        // is plain white. An unset constant counts as white, so a mask of 0.25 leaves 0.75.
        program.Color(orvo::TEXTUREOP_SUBTRACT, orvo::TEXTUREARGUMENT_CONSTANT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CONSTANT);
        program.At();
        program.Compiler().SetConstantColorPtr(WhiteIfUnset(*m_constantColor));
        SampleShadowTexture(program, *m_mask, m_projecting);
        program.End();
    }
    if (!program.BeginClamped())
        return;
    // The result stays uninverted, unlike in the other two pixel shaders: 0.75 times a lightmap of
    // 0.8 gives 0.6.
    program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_CONSTANT);
    SampleShadowTexture(program, *m_lightmap, false);
    program.End();
}

void PixelShader_ProjectedLightmapWithColor::DefineShader()
{
    const StageProgram program;
    if (program.BeginClamped()) {
        // The lightmap colour passes through unchanged, ready to be inverted by the next stage.
        program.Color(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE,
                      orvo::TEXTUREARGUMENT_CONSTANT);
        SampleShadowTexture(program, *m_lightmap, m_projecting);
        program.End();
    }
    if (!program.BeginClamped())
        return;
    // Base times one minus lightmap: 0.8 * (1 - 0.25) = 0.6. A black lightmap leaves the base as
    // it is, and a white one turns it black.
    program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_CONSTANT);
    ComplementColorArg2(program);
    program.Alpha(orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_CONSTANT);
    // The base always uses the mesh coordinates, even when the lightmap is projected.
    SampleShadowTexture(program, *m_baseTexture, false);
    program.End();
}

} // namespace ozm_shaderlib
