/*
 * Describes the two line shaders to the front-end compiler: the vertex shader binds the material
 * and the world matrix, the pixel shader sets up one stage that selects the diffuse input. Both
 * take the compiler from GetCompilerInstance, so one must exist when DefineShader runs.
 */
#include "LineShaders.h"

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/RenderTask.h>

namespace orvo_tools {

void VertexShaderLine::DefineShader()
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.VertexShaderBegin();
    BindMaterial(compiler, m_material);
    compiler.SetWorldMatrix(GetRenderTask()->GetWorldMatrixParameter());
}

void PixelShaderLine::DefineShader()
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.PixelShaderBegin();
    // Leaves before StageBegin, so that no stage is left open when none is available.
    if (compiler.MaxStageExceeded())
        return;
    compiler.StageBegin();
    orvo::TEXTUREOP select(orvo::TEXTUREOP_SELECTARG1);
    orvo::TEXTUREARGUMENT diffuse(orvo::TEXTUREARGUMENT_DIFFUSE);
    // The operation selects argument 1; arguments 2 and 3 are merely filled with the same source.
    // The alpha half below repeats this pattern.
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
