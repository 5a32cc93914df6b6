#include <ozm_tavik/HazeEffect.h>

#include "FullScreenPass.h"

#include <nevra/Node.h>

namespace tavik {

namespace {

// The down-sampling copy: the texture's colour at the material's alpha,
// unlit, replacing the target; `filter` its filtering.
oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_1Texture> MakeCopy(orvo::_TEXTUREFILTERTYPE filter)
{
    auto copy = fullscreen::MakeEffect<ozm_shaderlib::EffectMultiTexture_1Texture>();
    if (copy) {
        fullscreen::SetMaterial(copy->m_material, 0xFFFFFFFFu, 0x000000FFu, 0x000000FFu, 0x000000FFu, 1.0f, 1.0f);
        copy->m_lighting.Set(false);
        fullscreen::SetBlend(*copy, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);
        copy->m_uvChannel[0].Set(0);
        copy->m_colorOp[0].Set(orvo::TEXTUREOP_SELECTARG1);
        copy->m_alphaOp[0].Set(orvo::TEXTUREOP_SELECTARG2);
        copy->m_filter[0].Set(filter);
    }
    return copy;
}

} // namespace

HazeEffect::HazeEffect()
{
    // It draws over its own input.
    ReusesInBufferAsOutBuffer(true);
}

HazeEffect::~HazeEffect()
{
    Enable(false);
}

void HazeEffect::Init()
{
    CreateEffects();
    CreateGeometry();
    AfterEffectManager* manager = AfterEffectManager::GetSingletonInstance();
    m_Half = manager->AllocScratchBuffer(AfterEffectManager::BUFFER_SHARED, this, 0.5f);
    m_Small1 = manager->AllocScratchBuffer(AfterEffectManager::BUFFER_SHARED, this, 0.3f);
    m_Small2 = manager->AllocScratchBuffer(AfterEffectManager::BUFFER_SHARED, this, 0.3f);
}

void HazeEffect::CreateEffects()
{
    m_CopyEffect = MakeCopy(orvo::TEXTUREFILTERTYPE_LINEAR);
    // Bilinear filtering of a texture laid texel for texel reads each texel
    // alone: point sampling gives the same pixels at about half the cost on a
    // software rasteriser.
    m_PictureCopyEffect = MakeCopy(orvo::TEXTUREFILTERTYPE_POINT);
    m_BlurEffect = fullscreen::MakeEffect<ozm_shaderlib::Effect_HazeBlur>();
    if (m_BlurEffect) {
        m_BlurEffect->m_blurAlpha.Set(false);
        m_BlurEffect->m_useSuppliedConstant.Set(false);
        m_BlurEffect->m_maxStages.Set(4);
        m_BlurEffect->m_blitOnMultiPass.Set(false);
    }
    m_BlendEffect = fullscreen::MakeEffect<orvo_shader::Effect_1Tex_Modulate>();
    if (m_BlendEffect) {
        fullscreen::SetMaterial(m_BlendEffect->m_material, 0xFFFFFFFFu, 0x000000FFu, 0x000000FFu, 0x000000FFu, 1.0f, m_Opacity);
        fullscreen::SetBlend(*m_BlendEffect, orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD,
                 orvo::OUTPUTBLENDARG_INVSRCALPHA);
        m_BlendEffect->m_texCoordId.Set(0);
    }
}

void HazeEffect::CreateGeometry()
{
    AfterEffectManager* manager = AfterEffectManager::GetSingletonInstance();
    m_CopyQuad = manager->CreateQuad(false, true);
    m_PictureCopyQuad = manager->CreateQuad(false, true);
    m_BlurQuad = manager->CreateQuad(false, true);
    m_BlendQuad = manager->CreateQuad(false, true);
    fullscreen::SetQuadEffect(m_CopyQuad.Get(), m_CopyEffect.Get());
    fullscreen::SetQuadEffect(m_PictureCopyQuad.Get(), m_PictureCopyEffect.Get());
    fullscreen::SetQuadEffect(m_BlurQuad.Get(), m_BlurEffect.Get());
    fullscreen::SetQuadEffect(m_BlendQuad.Get(), m_BlendEffect.Get());
}

void HazeEffect::DeInit()
{
    if (AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast()) {
        for (AfterEffectManager::Request* request : {m_Half, m_Small1, m_Small2}) {
            if (request)
                manager->ReleaseScratchBuffer(request, this);
        }
    }
    m_Half = m_Small1 = m_Small2 = nullptr;
    m_CopyQuad.Reset();
    m_PictureCopyQuad.Reset();
    m_BlurQuad.Reset();
    m_BlendQuad.Reset();
    m_CopyEffect.Reset();
    m_PictureCopyEffect.Reset();
    m_BlurEffect.Reset();
    m_BlendEffect.Reset();
}

void HazeEffect::SetPassMatrices(orvo::Texture* texture)
{
    if (!texture || !m_BlurEffect)
        return;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t depth = 0;
    texture->GetTextureDimensions(width, height, depth);
    if (width == 0 || height == 0)
        return;
    for (int k = -1; k <= 1; ++k) {
        oxa::Matrix44 tap;
        tap.SetTranslation(oxa::Vector3(static_cast<float>(k) / width, static_cast<float>(k) / height, 0.0f));
        m_BlurEffect->m_matrix[k + 1].Set(tap);
    }
}

void HazeEffect::Render(orvo::Texture* in, orvo::Texture* out, nevra::Node* camera)
{
    const AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast();
    if (!manager || !m_CopyEffect || !m_PictureCopyEffect || !m_BlurEffect || !m_BlendEffect)
        return;
    orvo::Texture* half = manager->GetTexture(m_Half);
    orvo::Texture* small1 = manager->GetTexture(m_Small1);
    orvo::Texture* small2 = manager->GetTexture(m_Small2);
    const fullscreen::PassStates states;
    nevra::Node* full = fullscreen::FullViewportCamera();

    // Down to half, then to the small size, blurred there and back into the
    // half-size picture.
    fullscreen::TargetAndClear(half);
    m_CopyEffect->m_texture[0].Set(in);
    fullscreen::DrawQuad(m_CopyQuad.Get(), full);
    fullscreen::TargetAndClear(small1);
    m_CopyEffect->m_texture[0].Set(half);
    fullscreen::DrawQuad(m_CopyQuad.Get(), full);
    SetPassMatrices(small1);
    fullscreen::TargetAndClear(small2);
    m_BlurEffect->m_texture.Set(small1);
    fullscreen::DrawQuad(m_BlurQuad.Get(), full);
    fullscreen::TargetAndClear(half);
    m_BlurEffect->m_texture.Set(small2);
    fullscreen::DrawQuad(m_BlurQuad.Get(), full);

    // The glow over the picture: blended by the opacity, then added.
    if (orvo::Device* device = fullscreen::CurrentDevice())
        device->SetRenderTarget(out, nullptr);
    if (!out) {
        m_PictureCopyEffect->m_texture[0].Set(in);
        fullscreen::DrawQuad(m_PictureCopyQuad.Get(), camera);
    }
    m_BlendEffect->m_texture.Set(half);
    m_BlendEffect->m_material.m_alpha.Set(m_Opacity);
    m_BlendEffect->m_blendDst.Set(orvo::OUTPUTBLENDARG_INVSRCALPHA);
    fullscreen::DrawQuad(m_BlendQuad.Get(), camera);
    m_BlendEffect->m_material.m_alpha.Set(m_Additive);
    m_BlendEffect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ONE);
    fullscreen::DrawQuad(m_BlendQuad.Get(), camera);
}

} // namespace tavik
