/*
 * Draws a base texture with a bump-shifted environment in one lit pass, using the fullest shading
 * the device reports. DefineEffect reads the capabilities at each call and steps down from bump
 * with luminance to plain bump, then to the base texture alone. The three branches share one
 * vertex shader and the same parameters.
 */
#include <orvo_shaderlib/Effect_BumpLumWithBase.h>

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/IdentityVertexShader.h>

#include "BumpSupport.h"

namespace orvo_shader {

Effect_BumpLumWithBase::Effect_BumpLumWithBase()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void Effect_BumpLumWithBase::DefineParameters()
{
    DefineStandardMaterial(m_material, this);
    bump::DefineBase(*this, {1, 12, 14, 15});
    bump::DefineBumpTexture(*this, "bump texture (dUdV)", 2, 13);
    DefineTexture(m_envTexture, this, "env  texture", 3);
    bump::DefineBumpMatrix(m_bumpMatrix, this, 4);
    bump::DefineLuminance(m_bumpLuminanceScale, this, "bump luminance scale", 5);
    bump::DefineLuminance(m_bumpLuminanceOffset, this, "bump luminance offset", 6);
    // Compiled into the passes, yet stored as the live values are.
    m_envColorOp.DefineParameter(this, "env color op", 7, kReadLive, orvo::TEXTUREOP_SELECTARG1);
    m_envTexCoordMode.DefineParameter(this, "env tex coord mode", 8, kReadLive, orvo::TEXCOORDMODE_PASSTHRU);
    // The three blend values are given just their starting number, 9; the next number used above
    // is 12, which leaves 10 and 11 to this group.
    DefineOutputBlend(this, m_blendSrc, m_blendDst, m_blendOp, 9);
}

orvo::Effect::Result Effect_BumpLumWithBase::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    const EffectFrame frame;
    if (technique != 0)
        return frame.End(RESULT_USE_DEFAULT);
    IdentityVertexShader<1> vertexShader(task, m_material);
    const bump::Caps caps = bump::Caps::Read();
    // Luminance is tested first: a device reporting both capabilities would otherwise take the
    // plain branch and lose the scale and offset.
    if (caps.m_envLuminance) {
        PixelShader_BumpLumWithBase bumped(task);
        // This helper also serves the plain shader below, so the two luminance pointers are set
        // separately.
        bump::PointAtEnvBump(bumped, *this);
        bumped.m_bumpLuminanceScale = &m_bumpLuminanceScale;
        bumped.m_bumpLuminanceOffset = &m_bumpLuminanceOffset;
        frame.LitPass(vertexShader.Get(), bumped, task, m_blendSrc, m_blendOp, m_blendDst);
    } else if (caps.m_env) {
        // Plain bump mapping: the luminance values go unused.
        PixelShader_BumpWithBase bumped(task);
        bump::PointAtEnvBump(bumped, *this);
        frame.LitPass(vertexShader.Get(), bumped, task, m_blendSrc, m_blendOp, m_blendDst);
    } else {
        // The base texture by the environment operation.
        bump::BasePass(frame, vertexShader.Get(), task, *this, m_envColorOp);
    }
    return frame.End(RESULT_OK);
}

bool Effect_BumpLumWithBase::IsSemiTransparent(orvo::RenderTask* task)
{
    // Of the three textures only the base is asked about translucency.
    return IsBlendSemiTransparent(task, m_blendSrc, m_blendDst, m_material, {&m_baseTexture});
}

} // namespace orvo_shader
