#include <ozm_shaderlib/ShadowProjection.h>

#include <ozm_shaderlib/LightmapShaders.h>

#include "WhiteVertexShader.h"

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/StageProgram.h>
#include <orvo_shaderlib/VertexLighting.h>

#include <orvo/RenderTask.h>

namespace ozm_shaderlib {

using namespace orvo;
using orvo_shader::StageProgram;

namespace {

constexpr auto kPersistent = Parameter::PERSISTENCE_PERSISTENT;
constexpr auto kTransient = Parameter::PERSISTENCE_TRANSIENT;

// Opens a stage clamped on every axis; false when the device has no stage left.
bool BeginClampedStage(const StageProgram& program)
{
    if (!program.Begin())
        return false;
    program.AddressModes(TEXTUREADDRESSMODE_CLAMP, TEXTUREADDRESSMODE_CLAMP);
    return true;
}

// The stage samples `texture` through camera-space positions projected by
// the stage's texture matrix, or through the plain coordinates of set 0.
void SampleShadowTexture(const StageProgram& program, TEXREF& texture, bool projected)
{
    program.At();
    CompilerFrontEndVersion1& compiler = program.Compiler();
    compiler.SetTexture(texture);
    compiler.SetTexCoordMode(projected ? TEXCOORDMODE_CAMERASPACEPOSITION : TEXCOORDMODE_PASSTHRU);
    compiler.SetTexCoordType(projected ? TEXCOORDTYPE_COUNT4 : TEXCOORDTYPE_COUNT2);
    compiler.SetTexCoordProjected(projected);
    compiler.SetTexCoordId(projected ? 1u : 0u);
}

void ComplementColorArg2(const StageProgram& program)
{
    program.At();
    program.Compiler().SetColorArg2Complement(true);
}

} // namespace

void Effect_ShadowProjection::DefineParameters()
{
    m_projectionMatrix.DefineParameter(this, "projectionMatrix", 0, kTransient, Parameter::GUITYPE_DEFAULT,
                                       oxa::Matrix44::Identity);
    m_texture.DefineParameter(this, "texture", 1, kTransient);
    m_lightmap.DefineParameter(this, "lightmap", 2, kTransient);
    m_mask.DefineParameter(this, "mask", 3, kTransient);
    m_cstOff.DefineParameter(this, "cstOff", 5, kTransient);
    m_outputBlendSrc.DefineParameter(this, "outputBlendSrc", 6, kTransient, OUTPUTBLENDARG_ZERO);
    m_outputBlendDst.DefineParameter(this, "outputBlendDst", 7, kTransient, OUTPUTBLENDARG_ZERO);
    m_debug.DefineParameter(this, "debug", 8, kPersistent, false);
    // The debug flag changes the stages: a change compiles again.
    m_debug.SetCritical();
}

Effect::Result Effect_ShadowProjection::DefineEffect(RenderTask* task, uint32_t technique)
{
    const orvo_shader::EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    if (LightmapCaps::Read().textureStages < 4)
        return frame.End(RESULT_OK); // nothing drawn: the framework chooses another technique
    VertexShader_ShadowProjection4Tex vertexShader(task);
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
    frame.Compiler().SetOutputBlendSrc(m_outputBlendSrc);
    frame.Compiler().SetOutputBlendOp(OUTPUTBLENDOP_ADD);
    frame.Compiler().SetOutputBlendDst(m_outputBlendDst);
    return frame.End(RESULT_OK);
}

void Effect_ShadowProjectedMaskWithLightset::DefineParameters()
{
    m_projectionMatrix.DefineParameter(this, "projectionMatrix", 0, kTransient, Parameter::GUITYPE_DEFAULT,
                                       oxa::Matrix44::Identity);
    m_lightmap.DefineParameter(this, "lightmap", 1, kTransient);
    m_mask.DefineParameter(this, "mask", 2, kTransient);
    m_cstOff.DefineParameter(this, "cstOff", 3, kTransient);
    m_isProjecting.DefineParameter(this, "isProjecting", 4, kTransient, false);
}

Effect::Result Effect_ShadowProjectedMaskWithLightset::DefineEffect(RenderTask* task, uint32_t technique)
{
    const orvo_shader::EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    m_isProjecting.SetCritical();
    const bool projecting = m_isProjecting.Get();
    UnlitWhiteMaterial white;
    WhiteVertexShader<2> vertices(task, white, projecting ? m_projectionMatrix : white.m_identity);
    PixelShader_ProjectedMaskWithLightset pixelShader(task);
    pixelShader.m_mask = &m_mask;
    pixelShader.m_lightmap = &m_lightmap;
    pixelShader.m_constantColor = &m_cstOff;
    pixelShader.m_projecting = projecting;
    frame.Pass(vertices.shader, pixelShader);
    frame.Blend(OUTPUTBLENDARG_ONE, OUTPUTBLENDOP_ADD, OUTPUTBLENDARG_ZERO);
    return frame.End(RESULT_OK);
}

void Effect_ShadowProjectedLightmapWithColor::DefineParameters()
{
    m_projectionMatrix.DefineParameter(this, "projectionMatrix", 0, kTransient, Parameter::GUITYPE_DEFAULT,
                                       oxa::Matrix44::Identity);
    m_isProjecting.DefineParameter(this, "isProjecting", 1, kTransient, false);
    m_isScalingLightmap.DefineParameter(this, "isScalingLightmap", 2, kTransient, false);
    m_texture.DefineParameter(this, "texture", 3, kTransient);
    m_lightmap.DefineParameter(this, "lightmap", 4, kTransient);
    m_outputBlendSrc.DefineParameter(this, "outputBlendSrc", 5, kTransient, OUTPUTBLENDARG_ZERO);
    m_outputBlendDst.DefineParameter(this, "outputBlendDst", 6, kTransient, OUTPUTBLENDARG_ZERO);
}

Effect::Result Effect_ShadowProjectedLightmapWithColor::DefineEffect(RenderTask* task, uint32_t technique)
{
    const orvo_shader::EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    // Both flags change the stages or the matrix: a change compiles again.
    m_isProjecting.SetCritical();
    m_isScalingLightmap.SetCritical();
    const bool projecting = m_isProjecting.Get();
    UnlitWhiteMaterial white;
    F32_4x4 halfSize(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    F32_4x4& lightmapMatrix =
        projecting ? m_projectionMatrix : (m_isScalingLightmap.Get() ? halfSize : white.m_identity);
    WhiteVertexShader<2> vertices(task, white, lightmapMatrix);
    PixelShader_ProjectedLightmapWithColor pixelShader(task);
    pixelShader.m_lightmap = &m_lightmap;
    pixelShader.m_baseTexture = &m_texture;
    pixelShader.m_projecting = projecting;
    frame.Pass(vertices.shader, pixelShader);
    frame.At();
    frame.Compiler().SetOutputBlendSrc(m_outputBlendSrc);
    frame.Compiler().SetOutputBlendOp(OUTPUTBLENDOP_ADD);
    frame.Compiler().SetOutputBlendDst(m_outputBlendDst);
    return frame.End(RESULT_OK);
}

void VertexShader_ShadowProjection4Tex::DefineShader()
{
    CompilerFrontEndVersion1& compiler = *CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.VertexShaderBegin();
    compiler.SetMaterialEmitted(WhiteIfUnset(*m_emissive));
    compiler.SetMaterialAmbient(oxa::ColorPacked(0u));
    compiler.SetMaterialDiffuse(oxa::ColorPacked(0u));
    compiler.SetMaterialSpecular(oxa::ColorPacked(0u));
    compiler.SetMaterialSpecularExponent(0.0f);
    compiler.SetMaterialAlpha(1.0f);
    RenderTask* task = GetRenderTask();
    compiler.SetWorldMatrix(task->GetWorldMatrixParameter());
    compiler.PrepareSkinningMatrixArray(task);
    compiler.SetTexCoordMatrix(*m_projection, 0);
    for (uint32_t stage = 1; stage < 4; ++stage)
        compiler.SetTexCoordMatrix(oxa::Matrix44::Identity, stage);
    VertexFIXED_LightStd(task, GetActiveLights(), GetLightOffset(), GetLightNb());
}

void PixelShader_ShadowProjection4Tex::DefineShader()
{
    const StageProgram program;
    if (BeginClampedStage(program)) {
        program.Color(TEXTUREOP_SUBTRACT, TEXTUREARGUMENT_DIFFUSE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CONSTANT);
        SampleShadowTexture(program, *m_mask, true);
        program.End();
    }
    if (BeginClampedStage(program)) {
        program.Color(TEXTUREOP_MODULATE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CONSTANT);
        SampleShadowTexture(program, *m_lightmap, false);
        program.End();
    }
    m_debug->SetCritical();
    if (m_debug->Get() || !BeginClampedStage(program))
        return;
    program.Color(TEXTUREOP_MODULATE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    ComplementColorArg2(program);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CURRENT);
    SampleShadowTexture(program, *m_baseTexture, false);
    program.End();
}

void PixelShader_ProjectedMaskWithLightset::DefineShader()
{
    const StageProgram program;
    if (BeginClampedStage(program)) {
        program.Color(TEXTUREOP_SUBTRACT, TEXTUREARGUMENT_CONSTANT, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CONSTANT);
        program.At();
        program.Compiler().SetConstantColorPtr(WhiteIfUnset(*m_constantColor));
        SampleShadowTexture(program, *m_mask, m_projecting);
        program.End();
    }
    if (!BeginClampedStage(program))
        return;
    program.Color(TEXTUREOP_MODULATE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CONSTANT);
    SampleShadowTexture(program, *m_lightmap, false);
    program.End();
}

void PixelShader_ProjectedLightmapWithColor::DefineShader()
{
    const StageProgram program;
    if (BeginClampedStage(program)) {
        program.Color(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_TEXTURE,
                      TEXTUREARGUMENT_CONSTANT);
        SampleShadowTexture(program, *m_lightmap, m_projecting);
        program.End();
    }
    if (!BeginClampedStage(program))
        return;
    program.Color(TEXTUREOP_MODULATE, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CONSTANT);
    ComplementColorArg2(program);
    program.Alpha(TEXTUREOP_SELECTARG1, TEXTUREARGUMENT_TEXTURE, TEXTUREARGUMENT_CURRENT, TEXTUREARGUMENT_CONSTANT);
    SampleShadowTexture(program, *m_baseTexture, false);
    program.End();
}

} // namespace ozm_shaderlib
