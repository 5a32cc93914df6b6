#include <ozm_tavik/OverlayEffect.h>

#include "FullScreenPass.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/PixelEffectResource.h>

#include <nevra/NodeVisitorRefresh.h>
#include <orvo/Material.h>

namespace tavik {

namespace {

PixelEffectResource* FirstPixelEffect(GeometryResource* geometry)
{
    return geometry && !geometry->GetPixelEffectList().empty() ? geometry->GetPixelEffectList().front() : nullptr;
}

} // namespace

OverlayEffect::~OverlayEffect()
{
    Enable(false);
}

void OverlayEffect::Init()
{
    // Both copies lay the picture onto an output of its own size.
    m_CopyEffect = fullscreen::MakeCopyEffect(1.0f, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO,
                                              fullscreen::CopySampling::TexelForTexel);
    m_CopyQuad = AfterEffectManager::GetSingletonInstance()->CreateQuad(false, true);
    fullscreen::SetQuadEffect(m_CopyQuad.Get(), m_CopyEffect.Get());
    m_View.Create(0.0f);
}

void OverlayEffect::DeInit()
{
    m_View.Release();
    m_CopyQuad.Reset();
    m_CopyEffect.Reset();
}

void OverlayEffect::SetOverlayGeometry(GeometryResource* geometry)
{
    if (!geometry || geometry == m_Geometry)
        return;
    if (PixelEffectResource* effect = FirstPixelEffect(geometry)) {
        effect->SetAlpha(m_Opacity);
        effect->SetBlendSrc(orvo::OUTPUTBLENDARG_DESTCOLOR);
        effect->SetBlendOp(orvo::OUTPUTBLENDOP_ADD);
        effect->SetBlendDst(orvo::OUTPUTBLENDARG_SRCCOLOR);
    }
    m_Geometry = geometry;
}

void OverlayEffect::SetOpacity(float opacity)
{
    if (opacity == m_Opacity)
        return;
    m_Opacity = opacity;
    if (PixelEffectResource* effect = FirstPixelEffect(m_Geometry))
        effect->SetAlpha(opacity);
}

void OverlayEffect::Translate(float distance)
{
    nevra::Node* node = m_Geometry ? m_Geometry->GetNode() : nullptr;
    if (!node)
        return;
    oxa::Matrix44 move;
    move.SetTranslation(oxa::Vector3(0.0f, 0.0f, distance));
    node->SetLocalMatrix(move * *node->GetLocalMatrix());
    nevra::NodeVisitorRefresh refresh;
    node->Accept(&refresh);
}

void OverlayEffect::Render(orvo::Texture* in, orvo::Texture* out, nevra::Node* camera)
{
    if (!m_CopyEffect)
        return;
    const fullscreen::PassStates states;
    fullscreen::TargetAndClear(out);
    m_View.Follow(camera);
    m_CopyEffect->m_texture.Set(in);
    fullscreen::DrawQuad(m_CopyQuad.Get(), camera);
    m_View.Show(m_Geometry);
    // The picture again where the geometry left the destination alpha low.
    fullscreen::SetBlend(*m_CopyEffect, orvo::OUTPUTBLENDARG_INVDESTALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_DESTALPHA);
    fullscreen::DrawQuad(m_CopyQuad.Get(), camera);
    fullscreen::SetBlend(*m_CopyEffect, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);
}

} // namespace tavik
