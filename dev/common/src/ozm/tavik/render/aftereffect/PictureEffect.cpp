#include <ozm_tavik/PictureEffect.h>

#include "FullScreenPass.h"

#include <ozm_tavik/AfterEffectManager.h>

namespace tavik {

PictureEffect::~PictureEffect()
{
    Enable(false);
}

void PictureEffect::Init()
{
    Effect_Fade_Intensity::Register(false);
    m_Effect = static_cast<Effect_Fade_Intensity*>(Effect_Fade_Intensity::Create());
    if (m_Effect)
        fullscreen::SetMaterial(m_Effect->m_material, 0xFFFFFFFFu, 0x000000FFu, 0x000000FFu, 0x000000FFu, 1.0f, 0.0f);
    m_Quad = AfterEffectManager::GetSingletonInstance()->CreateQuad(false, true);
    fullscreen::SetQuadEffect(m_Quad.Get(), m_Effect.Get());
}

void PictureEffect::DeInit()
{
    m_Quad.Reset();
    m_Effect.Reset();
    Effect_Fade_Intensity::Unregister();
}

void PictureEffect::SetIntensity(float intensity)
{
    if (IsEnabled() && m_Effect)
        m_Effect->m_material.m_emitted.Set(intensity, intensity, intensity, 1.0f);
}

void PictureEffect::SetFade(float fade)
{
    if (IsEnabled() && m_Effect)
        m_Effect->m_material.m_alpha.Set(fade);
}

void PictureEffect::Render(orvo::Texture* in, orvo::Texture* out, nevra::Node* camera)
{
    if (!m_Effect)
        return;
    const fullscreen::PassStates states;
    fullscreen::TargetAndClear(out);
    m_Effect->m_texture.Set(in);
    fullscreen::DrawQuad(m_Quad.Get(), camera);
}

} // namespace tavik
