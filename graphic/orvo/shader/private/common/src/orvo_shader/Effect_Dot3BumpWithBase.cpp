#include <orvo_shaderlib/Effect_Dot3BumpWithBase.h>

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/IdentityVertexShader.h>
#include <orvo_shaderlib/PixelShader_BumpDot3WithBase.h>

#include "BumpSupport.h"

namespace orvo_shader {

Effect_Dot3BumpWithBase::Effect_Dot3BumpWithBase()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void Effect_Dot3BumpWithBase::DefineParameters()
{
    DefineStandardMaterial(m_material, this);
    bump::DefineBase(*this, {1, 7, 9, 10});
    bump::DefineBumpTexture(*this, "bump texture (normal map)", 2, 8);
    // A direction packed as a colour, which the dot3 stage reads as its
    // constant argument.
    DefineBlendFactor(m_lightDirection, this, "direction of the light", 3);
    DefineOutputBlend(this, m_blendSrc, m_blendDst, m_blendOp, 4);
}

orvo::Effect::Result Effect_Dot3BumpWithBase::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    IdentityVertexShader<3> vertexShader(task, m_material);
    const bump::Caps caps = bump::Caps::Read();
    // A device reporting a single texture stage is given the dot3 programme
    // all the same, recorded as far as its stages go.
    if (caps.m_dot3 || caps.m_textureStages < 2) {
        PixelShader_BumpDot3WithBase dot3(task);
        dot3.m_baseTexture = &m_baseTexture;
        dot3.m_bumpTexture = &m_bumpTexture;
        dot3.m_constantColor = &m_lightDirection;
        dot3.m_baseTexCoordId = &m_baseTexCoordId;
        dot3.m_bumpTexCoordId = &m_bumpTexCoordId;
        dot3.m_baseAddressU = &m_baseAddressU;
        dot3.m_baseAddressV = &m_baseAddressV;
        frame.LitPass(vertexShader.Get(), dot3, task, m_blendSrc, m_blendOp, m_blendDst);
    } else {
        // The base texture times the lit colour.
        orvo::TEXTUREOP modulate(orvo::TEXTUREOP_MODULATE);
        bump::BasePass(frame, vertexShader.Get(), task, *this, modulate);
    }
    return frame.End(RESULT_OK);
}

bool Effect_Dot3BumpWithBase::IsSemiTransparent(orvo::RenderTask* task)
{
    return IsBlendSemiTransparent(task, m_blendSrc, m_blendDst, m_material, {&m_baseTexture});
}

} // namespace orvo_shader
