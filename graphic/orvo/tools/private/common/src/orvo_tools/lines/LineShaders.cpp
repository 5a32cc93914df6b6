#include "LineShaders.h"

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/RenderTask.h>

namespace orvo_tools {

void VertexShaderLine::DefineShader()
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.VertexShaderBegin();
    compiler.SetMaterialEmitted(m_material.m_emitted);
    compiler.SetMaterialAmbient(m_material.m_ambient);
    compiler.SetMaterialDiffuse(m_material.m_diffuse);
    compiler.SetMaterialSpecular(m_material.m_specular);
    compiler.SetMaterialSpecularExponent(m_material.m_specularExponent);
    compiler.SetMaterialAlpha(m_material.m_alpha);
    compiler.SetWorldMatrix(GetRenderTask()->GetWorldMatrixParameter());
}

void PixelShaderLine::DefineShader()
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.PixelShaderBegin();
    if (compiler.MaxStageExceeded())
        return;
    compiler.StageBegin();
    orvo::TEXTUREOP select(orvo::TEXTUREOP_SELECTARG1);
    orvo::TEXTUREARGUMENT diffuse(orvo::TEXTUREARGUMENT_DIFFUSE);
    compiler.RefreshCurStageIndex(select, diffuse, diffuse, diffuse);
    compiler.SetColorArg1(orvo::TEXTUREARGUMENT_DIFFUSE);
    compiler.SetColorArg2(orvo::TEXTUREARGUMENT_DIFFUSE);
    compiler.SetColorArg3(orvo::TEXTUREARGUMENT_DIFFUSE);
    compiler.SetColorOp(orvo::TEXTUREOP_SELECTARG1);
    compiler.RefreshCurStageIndex(select, diffuse, diffuse, diffuse);
    compiler.SetAlphaArg1(orvo::TEXTUREARGUMENT_DIFFUSE);
    compiler.SetAlphaArg2(orvo::TEXTUREARGUMENT_DIFFUSE);
    compiler.SetAlphaArg3(orvo::TEXTUREARGUMENT_DIFFUSE);
    compiler.SetAlphaOp(orvo::TEXTUREOP_SELECTARG1);
    compiler.StageEnd();
}

} // namespace orvo_tools
