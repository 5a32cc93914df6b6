/*
 * Fades a full-screen texture out over whatever was drawn before it. Init builds an alpha-blended
 * effect and the quad that carries it; StartFade runs the interpolator from 1 down to 0, its value
 * signal writes the material's alpha, and its finished signal drops the texture and tells the
 * listeners. The opacity is kept only in the effect's material, so GetOpacity reads it back from
 * there.
 */
#include <ozm_tavik/CrossFader.h>

#include "../render/aftereffect/FullScreenPass.h"

#include <ozm_tavik/AfterEffectManager.h>

#include <nevra/Node.h>

namespace tavik {

CrossFader::CrossFader()
    : m_FinishedSlot(this, &CrossFader::OnFadeFinished), m_ValueSlot(this, &CrossFader::OnFadeValueChanged)
{
    m_Interpolator.InterpolatorFinishedSignal.Connect(m_FinishedSlot);
    m_Interpolator.InterpolatorValueSignal.Connect(m_ValueSlot);
}

CrossFader::~CrossFader()
{
    Shutdown();
}

void CrossFader::Init()
{
    m_FadeEffect = static_cast<ozm_shaderlib::EffectMultiTexture_1Texture*>(
        ozm_shaderlib::EffectMultiTexture_1Texture::Create());
    if (m_FadeEffect) {
        ozm_shaderlib::EffectMultiTexture_1Texture& fade = *m_FadeEffect;
        fullscreen::SetMaterial(fade.m_material, 0xFFFFFFFFu, 0x000000FFu, 0x000000FFu, 0x000000FFu, 0.0f, 1.0f);
        fullscreen::SetBlend(fade, orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA);
        fade.m_uvChannel[0].Set(0);
        fade.m_colorOp[0].Set(orvo::TEXTUREOP_MODULATE);
        fade.m_alphaOp[0].Set(orvo::TEXTUREOP_SELECTARG2);
        fade.m_texCoordMatrix[0].Set(oxa::Matrix44::Identity);
    }
    m_Quad = AfterEffectManager::GetSingletonInstance()->CreateQuad(false, true);
    fullscreen::SetQuadEffect(m_Quad.Get(), m_FadeEffect.Get());
}

void CrossFader::Shutdown()
{
    // The quad was given the effect in Init, so it is let go first.
    m_Quad.Reset();
    m_FadeEffect.Reset();
    m_Fading = false;
    m_Interpolator.Stop();
}

void CrossFader::SetSourceTexture(orvo::Texture* texture)
{
    if (m_FadeEffect)
        m_FadeEffect->m_texture[0].Set(texture);
}

void CrossFader::StartFade()
{
    m_Interpolator.Stop();
    m_Interpolator.Reset();
    // An interpolation time of exactly zero runs with a duration of 1 instead.
    m_Interpolator.Duration(m_InterpolationTime == 0.0f ? 1.0f : m_InterpolationTime);
    m_Interpolator.Start(1.0f);
    m_Interpolator.End(0.0f);
    m_Interpolator.Play();
    // Set at once: the last fade left the alpha at 0, and a Render before the interpolator's first
    // value would otherwise show nothing.
    if (m_FadeEffect)
        m_FadeEffect->m_material.m_alpha.Set(1.0f);
    m_Fading = true;
}

void CrossFader::PauseFade()
{
    if (m_Interpolator.Playing())
        m_Interpolator.Paused(true);
}

void CrossFader::UnpauseFade()
{
    if (m_Interpolator.Paused())
        m_Interpolator.Paused(false);
}

float CrossFader::GetOpacity() const
{
    float alpha = 1.0f;
    if (m_FadeEffect)
        m_FadeEffect->m_material.m_alpha.GetData(alpha);
    return alpha;
}

void CrossFader::OnFadeValueChanged(Resource*, ozm_base::Any& value)
{
    if (const float* alpha = value.Get<float>(); alpha && m_FadeEffect)
        m_FadeEffect->m_material.m_alpha.Set(*alpha);
}

void CrossFader::OnFadeFinished(Resource*)
{
    if (m_FadeEffect)
        m_FadeEffect->m_texture[0].Set(nullptr);
    // The texture and the flag are cleared before the signal goes out, so a listener may set the
    // next texture and start a new fade from within it.
    m_Fading = false;
    m_SignalFadeFinished.Emit();
}

void CrossFader::Render()
{
    const fullscreen::PassStates states;
    fullscreen::DrawQuad(m_Quad.Get(), fullscreen::FullViewportCamera());
}

} // namespace tavik
