#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include "ModulatedTextureShader.h"

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/IdentityVertexShader.h>
#include <orvo_shaderlib/ParameterGroups.h>

namespace orvo_shader {

Effect_1Tex_Modulate::Effect_1Tex_Modulate()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void Effect_1Tex_Modulate::DefineParameters()
{
    DefineStandardMaterial(m_material, this);
    DefineOutputBlend(this, m_blendSrc, m_blendDst, m_blendOp);
    DefineTexturePattern(this, m_texture, m_texCoordId, m_addressU, m_addressV);
}

orvo::Effect::Result Effect_1Tex_Modulate::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const EffectFrame frame;
    Result result = RESULT_USE_DEFAULT;
    if (technique == 0) {
        IdentityVertexShader<1> vertexShader(task, m_material);
        ModulatedTextureShader pixelShader(task, m_texture, m_texCoordId, m_addressU, m_addressV);
        if (m_texelCopy) {
            const LitOnes ones = ReadLitOnes(m_material);
            pixelShader.CopyTexels(ones.color, ones.alpha);
        }
        frame.LitPass(vertexShader.Get(), pixelShader.Get(), task, m_blendSrc, m_blendOp, m_blendDst);
        // Opaque texels at full alpha come out of the alpha blend unchanged:
        // the pass writes them without reading the frame. A new alpha or
        // texture defines the effect again, and blends when it must.
        if (DrawsOpaque(task, m_blendSrc, m_blendOp, m_blendDst, m_material, m_texture)) {
            m_material.m_alpha.SetCritical();
            m_texture.SetCritical();
            frame.Blend(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);
        }
        result = RESULT_OK;
    }
    return frame.End(result);
}

bool Effect_1Tex_Modulate::IsSemiTransparent(orvo::RenderTask* task)
{
    return IsBlendSemiTransparent(task, m_blendSrc, m_blendDst, m_material, {&m_texture});
}

} // namespace orvo_shader
