/*
 * Records the default effect's fixed-function state into a CompilerFrontEndVersion1. The vertex
 * part supplies the material, world matrix, skinning matrices and lights, and the pixel part
 * writes a single stage; each argument-free DefineShader fetches the compiler instance and hands
 * it to its overload.
 */
#include "DefaultShaders.h"

#include <orvo/Light.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/RenderTask.h>

namespace orvo {

void VertexShaderDefault::DefineShader()
{
    DefineShader(*CompilerFrontEndVersion1::GetCompilerInstance());
}

void VertexShaderDefault::DefineShader(CompilerFrontEndVersion1& compiler)
{
    RenderTask* task = GetRenderTask();
    BindMaterial(compiler, *m_material);
    compiler.SetWorldMatrix(task->GetWorldMatrixParameter());
    compiler.PrepareSkinningMatrixArray(task);
    SetRangeOfLights(compiler, task);
}

void PixelShaderDefault::DefineShader()
{
    DefineShader(*CompilerFrontEndVersion1::GetCompilerInstance());
}

void PixelShaderDefault::DefineShader(CompilerFrontEndVersion1& compiler)
{
    // Leaving before StageBegin keeps begin and end paired when no stage is left.
    if (compiler.MaxStageExceeded())
        return;
    compiler.StageBegin();
    compiler.SetConstantColor(oxa::ColorPacked(0x7F, 0x7F, 0x7F, 0xFF));
    TEXTUREOP op;
    // SELECTARG1 passes the first argument through, so the constant grey (0x7F is 127 of 255,
    // about 0.5) is the result; the texture and diffuse arguments are bound but do not affect it.
    op.Set(TEXTUREOP_SELECTARG1);
    TEXTUREARGUMENT constant;
    TEXTUREARGUMENT texel;
    TEXTUREARGUMENT diffuse;
    constant.Set(TEXTUREARGUMENT_CONSTANT);
    texel.Set(TEXTUREARGUMENT_TEXTURE);
    diffuse.Set(TEXTUREARGUMENT_DIFFUSE);
    compiler.RefreshCurStageIndex(op, constant, texel, diffuse);
    compiler.SetColorArg1(constant);
    compiler.SetColorArg2(texel);
    compiler.SetColorArg3(diffuse);
    compiler.SetColorOp(op);
    compiler.RefreshCurStageIndex(op, constant, texel, diffuse);
    compiler.SetAlphaArg1(constant);
    compiler.SetAlphaArg2(texel);
    compiler.SetAlphaArg3(diffuse);
    compiler.SetAlphaOp(op);
    compiler.StageEnd();
}

} // namespace orvo
