/*
 * Draws a base texture with a bump-shifted environment in one lit pass, or the base texture alone
 * where the device lacks environment bump mapping. The constructor defines the parameters, and
 * DefineEffect points the chosen shader at them before the pass is recorded.
 */
#include <orvo_shaderlib/Effect_BumpWithBase.h>

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/IdentityVertexShader.h>

#include "BumpSupport.h"

namespace orvo_shader {

Effect_BumpWithBase::Effect_BumpWithBase()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void Effect_BumpWithBase::DefineParameters()
{
    DefineStandardMaterial(m_material, this);
    bump::DefineBase(*this, {1, 10, 12, 13});
    bump::DefineBumpTexture(*this, "bump texture (dUdV)", 2, 11);
    DefineTexture(m_envTexture, this, "env  texture", 3);
    bump::DefineBumpMatrix(m_bumpMatrix, this, 4);
    // Compiled into the passes, yet stored as the live values are.
    m_envColorOp.DefineParameter(this, "env color op", 5, kReadLive, orvo::TEXTUREOP_SELECTARG1);
    m_envTexCoordMode.DefineParameter(this, "env tex coord mode", 6, kReadLive, orvo::TEXCOORDMODE_PASSTHRU);
    // The blend group starts at 7 and holds three values; 8 and 9 are left free for it, since the
    // base and bump numbers resume at 10.
    DefineOutputBlend(this, m_blendSrc, m_blendDst, m_blendOp, 7);
}

orvo::Effect::Result Effect_BumpWithBase::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    IdentityVertexShader<1> vertexShader(task, m_material);
    // The capability is asked for at each definition, so the choice is not stored in the effect.
    if (bump::Caps::Read().m_env) {
        PixelShader_BumpWithBase bumped(task);
        bump::PointAtEnvBump(bumped, *this);
        frame.LitPass(vertexShader.Get(), bumped, task, m_blendSrc, m_blendOp, m_blendDst);
    } else {
        // The base texture by the environment operation.
        bump::BasePass(frame, vertexShader.Get(), task, *this, m_envColorOp);
    }
    return frame.End(RESULT_OK);
}

bool Effect_BumpWithBase::IsSemiTransparent(orvo::RenderTask* task)
{
    // The bump and environment textures have no say in this answer.
    return IsBlendSemiTransparent(task, m_blendSrc, m_blendDst, m_material, {&m_baseTexture});
}

} // namespace orvo_shader
