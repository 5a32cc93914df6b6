#include "FontShaders.h"

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/RenderTask.h>

namespace orvo_tools {

void VertexShaderFont::DefineShader()
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    orvo::MATERIAL& material = m_effect.m_material;
    orvo::RenderTask* task = GetRenderTask();
    compiler.VertexShaderBegin();
    compiler.SetMaterialEmitted(material.m_emitted);
    compiler.SetMaterialAmbient(material.m_ambient);
    compiler.SetMaterialDiffuse(material.m_diffuse);
    compiler.SetMaterialSpecular(material.m_specular);
    compiler.SetMaterialSpecularExponent(material.m_specularExponent);
    compiler.SetMaterialAlpha(material.m_alpha);
    compiler.SetWorldMatrix(task->GetWorldMatrixParameter());
    // Standard fixed-function lighting of the lights handed to this shader.
    const orvo::LightVector& lights = GetActiveLights();
    const uint32_t end = GetLightOffset() + GetLightNb();
    for (uint32_t i = GetLightOffset(); i < end && i < lights.size(); ++i)
        compiler.SetLight(task, lights[i].Get());
}

void PixelShaderFont::DefineShader()
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.PixelShaderBegin();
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
