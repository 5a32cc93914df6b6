/*
 * Describes the glyph pass to the shader compiler in two halves that read the same
 * EffectDefaultFont. The vertex half sets up the transform and lighting; the pixel half describes
 * a single texture stage between StageBegin() and StageEnd(). Glyph colour reaches that stage
 * through the diffuse argument, so one page texture serves text of different colours.
 */
#include "FontShaders.h"

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/RenderTask.h>

namespace orvo_tools {

void VertexShaderFont::DefineShader()
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    orvo::RenderTask* task = GetRenderTask();
    compiler.VertexShaderBegin();
    BindMaterial(compiler, m_effect.m_material);
    compiler.SetWorldMatrix(task->GetWorldMatrixParameter());
    // Standard fixed-function lighting of the lights handed to this shader.
    SetRangeOfLights(compiler, task);
}

void PixelShaderFont::DefineShader()
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.PixelShaderBegin();
    // With no stage left the method returns before StageBegin(), so no stage is opened without its
    // matching end.
    if (compiler.MaxStageExceeded())
        return;
    compiler.StageBegin();
    compiler.SetTexture(m_effect.m_texture);
    compiler.SetTexCoordMode(orvo::TEXCOORDMODE_PASSTHRU);
    compiler.SetTexCoordType(orvo::TEXCOORDTYPE_COUNT2);
    compiler.SetTexCoordProjected(false);
    compiler.SetTexCoordId(0u);
    // The vertex colour times the texel, in colour and in alpha, with the
    // operations at their usual modulate.
    orvo::TEXTUREARGUMENT diffuse(orvo::TEXTUREARGUMENT_DIFFUSE);
    orvo::TEXTUREARGUMENT texel(orvo::TEXTUREARGUMENT_TEXTURE);
    // The operation and its three arguments, in this order, must match the setters below; alpha
    // repeats the pattern with its own operation.
    compiler.RefreshCurStageIndex(m_effect.m_colorOp, diffuse, texel, diffuse);
    compiler.SetColorArg1(orvo::TEXTUREARGUMENT_DIFFUSE);
    compiler.SetColorArg2(orvo::TEXTUREARGUMENT_TEXTURE);
    compiler.SetColorArg3(orvo::TEXTUREARGUMENT_DIFFUSE);
    compiler.SetColorOp(m_effect.m_colorOp);
    compiler.RefreshCurStageIndex(m_effect.m_alphaOp, diffuse, texel, diffuse);
    compiler.SetAlphaArg1(orvo::TEXTUREARGUMENT_DIFFUSE);
    compiler.SetAlphaArg2(orvo::TEXTUREARGUMENT_TEXTURE);
    compiler.SetAlphaArg3(orvo::TEXTUREARGUMENT_DIFFUSE);
    compiler.SetAlphaOp(m_effect.m_alphaOp);
    compiler.StageEnd();
}

} // namespace orvo_tools
