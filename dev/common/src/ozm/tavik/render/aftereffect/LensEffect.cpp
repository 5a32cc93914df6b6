#include <ozm_tavik/LensEffect.h>

#include "FullScreenPass.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/TextureEffectResource.h>

namespace tavik {

LensEffectBase::LensEffectBase() : m_FrameSlot(this, &LensEffectBase::OnDoFrame) {}

LensEffectBase::~LensEffectBase()
{
    Enable(false);
    m_FrameSlot.Disconnect();
}

void LensEffectBase::Init()
{
    m_CopyEffect =
        static_cast<orvo_shader::EffectMultiTexture_1Texture*>(orvo_shader::EffectMultiTexture_1Texture::Create());
    if (m_CopyEffect) {
        orvo_shader::EffectMultiTexture_1Texture& copy = *m_CopyEffect;
        fullscreen::SetCopyMaterial(copy.m_material, 1.0f);
        fullscreen::SetBlend(copy, orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA);
        copy.m_texCoordIds[0].Set(0);
        copy.m_alphaOps[0].Set(orvo::TEXTUREOP_SELECTARG2);
        // The copy lays the picture onto an output of its size.
        copy.SetTexelCopy(true);
    }
    m_CopyQuad = AfterEffectManager::GetSingletonInstance()->CreateQuad(false, true);
    fullscreen::SetQuadEffect(m_CopyQuad.Get(), m_CopyEffect.Get());
    m_View.Create(m_CameraDistance);
}

void LensEffectBase::DeInit()
{
    m_View.Release();
    m_CopyQuad.Reset();
    m_CopyEffect.Reset();
}

void LensEffectBase::SetLensGeometry(GeometryResource* geometry)
{
    if (geometry && geometry != m_LensGeometry)
        m_LensTarget = AfterEffectView::TextureTargetOf(geometry);
    m_LensGeometry = geometry;
}

void LensEffectBase::ShowExtraGeometry()
{
    m_View.Show(m_HighlightGeometry);
    ShowMiddleGeometry();
    m_View.Show(m_SnapshotGeometry);
}

void LensEffectBase::Render(orvo::Texture* in, orvo::Texture* out, nevra::Node* camera)
{
    if (!m_CopyEffect)
        return;
    const fullscreen::PassStates states;
    fullscreen::TargetAndClear(out);
    PrepareTarget();
    m_View.Follow(camera);

    if (m_LensGeometry) {
        if (m_LensTarget)
            m_LensTarget->SetTexture(0, in);
        m_View.Show(m_LensGeometry);
    } else {
        // Without a lens the picture goes through as it is, opaque: the copy
        // effect's alpha belongs to the fade, which may well have ended at 0.
        const float fadeAlpha = GetFadeAlpha();
        m_CopyEffect->m_material.m_alpha.Set(1.0f);
        m_CopyEffect->m_textures[0].Set(in);
        fullscreen::DrawQuad(m_CopyQuad.Get(), camera);
        m_CopyEffect->m_material.m_alpha.Set(fadeAlpha);
    }
    ShowExtraGeometry();
    if (m_Fading) {
        m_CopyEffect->m_textures[0].Set(in);
        fullscreen::DrawQuad(m_CopyQuad.Get(), camera);
    }
}

void LensEffectBase::Fade(float duration, float amount)
{
    m_FadeElapsed = 0.0f;
    m_FadeDuration = duration;
    m_FadeStart = GetFadeAlpha();
    m_FadeTarget = 1.0f - amount;
    m_Fading = true;
    m_FrameSlot.Disconnect();
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot);
}

float LensEffectBase::GetFadeAlpha() const
{
    float alpha = 1.0f;
    if (m_CopyEffect)
        m_CopyEffect->m_material.m_alpha.GetData(alpha);
    return alpha;
}

void LensEffectBase::OnDoFrame(uint32_t elapsedMs, uint32_t)
{
    m_FadeElapsed += static_cast<float>(elapsedMs) * 0.001f;
    if (m_FadeElapsed < m_FadeDuration) {
        const float alpha = m_FadeStart + (m_FadeTarget - m_FadeStart) * m_FadeElapsed / m_FadeDuration;
        if (m_CopyEffect)
            m_CopyEffect->m_material.m_alpha.Set(alpha);
        return;
    }
    if (m_CopyEffect)
        m_CopyEffect->m_material.m_alpha.Set(m_FadeTarget);
    m_Fading = false;
    m_FrameSlot.Disconnect();
    m_SignalEndOfFade.Emit();
}

LensEffect::~LensEffect() = default;

} // namespace tavik
