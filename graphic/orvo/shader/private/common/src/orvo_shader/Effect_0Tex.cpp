/*
 * Draws an untextured surface as one lit pass, with the material feeding the vertex shader and the
 * effect's own output blend. The constructor defines the parameters that DefineEffect later passes
 * on, and only technique 0 records anything.
 */
#include <orvo_shaderlib/Effect_0Tex.h>

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/IdentityVertexShader.h>
#include <orvo_shaderlib/ParameterGroups.h>
#include <orvo_shaderlib/PixelShaders.h>

namespace orvo_shader {

Effect_0Tex::Effect_0Tex()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void Effect_0Tex::DefineParameters()
{
    DefineStandardMaterial(m_material, this);
    DefineOutputBlend(this, m_blendSrc, m_blendDst, m_blendOp);
}

orvo::Effect::Result Effect_0Tex::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const EffectFrame frame;
    Result result = RESULT_USE_DEFAULT;
    if (technique == 0) {
        IdentityVertexShader<1> vertexShader(task, m_material);
        PixelShader_0Tex pixelShader(task);
        frame.LitPass(vertexShader.Get(), pixelShader, task, m_blendSrc, m_blendOp, m_blendDst);
        result = RESULT_OK;
    }
    return frame.End(result);
}

bool Effect_0Tex::IsSemiTransparent(orvo::RenderTask* task)
{
    // The empty list stands for no textures: the blend factors and the material are what is left
    // to decide.
    return IsBlendSemiTransparent(task, m_blendSrc, m_blendDst, m_material, {});
}

} // namespace orvo_shader
