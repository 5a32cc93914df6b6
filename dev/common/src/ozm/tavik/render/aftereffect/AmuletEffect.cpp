/*
 * Blurs the picture, fades that blur in through a circular mask, lays it over the original with a
 * tint and puts a fade colour on top. Init reads the device's abilities once, and the flags it
 * stores choose the buffers, the effect classes and the branches in Render, so they must not
 * change while those objects live. The setters write straight into the materials and vertex
 * colours that the next Render draws with. Scratch buffers are requested in Init and given back in
 * DeInit.
 */
#include <ozm_tavik/AmuletEffect.h>

#include "FullScreenPass.h"
#include "../RenderSteps.h"

#include <ozm_tavik/Resource.h>
#include <ozm_tavik/TextureResource.h>

#include <orvo/Configuration.h>
#include <orvo/EditablePrimitive.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <ozm_shaderlib/EffectMultiTexture.h>

#include <algorithm>
#include <cstring>

namespace tavik {

namespace {

// Not-a-number fails the comparison and so comes out as 0.
float Clamp01(float value)
{
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

orvo::Texture* MaskTexture()
{
    // Null when the resource is missing or is not a texture; the mask effects are then created
    // with a null texture.
    Resource* resource = Resource::GetResource("global.circle_gradient");
    return resource && resource->IsInstanceOf(TextureResource::GetStaticType())
               ? static_cast<TextureResource*>(resource)->Get()
               : nullptr;
}

} // namespace

AmuletEffect::AmuletEffect()
{
    // It draws over its own input.
    ReusesInBufferAsOutBuffer(true);
}

AmuletEffect::~AmuletEffect()
{
    // Done here rather than left to the base destructor, where virtual calls no longer reach this
    // class.
    Enable(false);
}

void AmuletEffect::Init()
{
    const orvo::Configuration::Caps& caps = orvo::Configuration::Get()->caps;
    m_ColorWriteMaskSupported = caps.color_write_mask;
    m_DotProductSupported = caps.texture.textureOp[orvo::TEXTUREOP_DOTPRODUCT3];
    m_MultiplyAddSupported = caps.texture.textureOp[orvo::TEXTUREOP_MULTIPLYADD];
    // The saturation pass needs both texture operations; with just one of them the picture keeps
    // its full colour.
    m_SaturationAvailable = m_DotProductSupported && m_MultiplyAddSupported;
    Effect_Saturation::Register(false);
    Effect_MotionBlur::Register(false);
    Effect_Intensity::Register(false);
    CreateRenderTargets();
    CreateEffects();
    // Comes after CreateEffects, because the quads are given their effects as they are made.
    CreateGeometry();
}

void AmuletEffect::DeInit()
{
    Effect_Saturation::Unregister();
    Effect_MotionBlur::Unregister();
    Effect_Intensity::Unregister();
    m_SaturationQuad.Reset();
    m_SaturationEffect.Reset();
    m_BlurQuad.Reset();
    m_BlurEffect.Reset();
    m_IntensityQuad.Reset();
    m_TintColors.Reset();
    m_IntensityEffect.Reset();
    m_FadeQuad.Reset();
    m_FadeEffect.Reset();
    m_MaskQuad.Reset();
    m_MaskEffect.Reset();
    // The manager may already be gone at this point; the requests are then just forgotten.
    AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast();
    for (AfterEffectManager::Request** request :
         {&m_SaturatedPicture, &m_BlurredPicture, &m_MaskedBlur, &m_OriginalCopy}) {
        // Requests that this device's path never made are null and are skipped.
        if (*request && manager)
            manager->ReleaseScratchBuffer(*request, this);
        *request = nullptr;
    }
}

void AmuletEffect::CreateRenderTargets()
{
    AfterEffectManager* manager = AfterEffectManager::GetSingletonInstance();
    constexpr auto kShared = AfterEffectManager::BUFFER_SHARED;
    // One or the other is needed: the saturated picture already serves as a separate original, so
    // the copy is requested just for devices without that pass.
    if (m_SaturationAvailable)
        m_SaturatedPicture = manager->AllocScratchBuffer(kShared, this, 1.0f);
    else
        m_OriginalCopy = manager->AllocScratchBuffer(kShared, this, 1.0f);
    // The whole adapter description must match exactly; with any other text the blur gets the
    // scale 0.5.
    const bool fullSizeBlur =
        std::strcmp(orvo::Configuration::Get()->general.adapter_description.c_str(), kFullSizeBlurAdapter) == 0;
    m_BlurredPicture = manager->AllocScratchBuffer(kShared, this, fullSizeBlur ? 1.0f : 0.5f);
    // Without a colour write mask, drawing the mask into the blur would overwrite its colours, so
    // the combined result needs a buffer of its own.
    if (!m_ColorWriteMaskSupported)
        m_MaskedBlur = manager->AllocScratchBuffer(kShared, this, 0.5f);
}

void AmuletEffect::CreateEffects()
{
    if (m_SaturationAvailable) {
        m_SaturationEffect = fullscreen::MakeEffect<Effect_Saturation>();
        if (m_SaturationEffect)
            m_SaturationEffect->m_material.m_alpha.Set(1.0f);
    }
    m_BlurEffect = fullscreen::MakeEffect<Effect_MotionBlur>();
    if (m_BlurEffect)
        m_BlurEffect->m_nbBlurPasses.Set(6.0f);

    orvo::Texture* mask = MaskTexture();
    if (m_ColorWriteMaskSupported) {
        oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> effect = fullscreen::MakeEffect<orvo_shader::Effect_1Tex_Modulate>();
        if (effect) {
            fullscreen::SetMaterial(effect->m_material, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 1.0f, 1.0f);
            // One and zero as factors make the mask replace what is in the target instead of
            // blending with it. Render limits that replacement to the alpha channel.
            fullscreen::SetBlend(*effect, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);
            effect->m_texture.Set(mask);
            effect->m_texCoordId.Set(0);
        }
        m_MaskEffect = effect;
    } else {
        oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_2Texture> effect =
            fullscreen::MakeEffect<ozm_shaderlib::EffectMultiTexture_2Texture>();
        if (effect) {
            ozm_shaderlib::EffectMultiTexture_2Texture& e = *effect;
            fullscreen::SetMaterial(e.m_material, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 1.0f, 1.0f);
            fullscreen::SetBlend(e, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO);
            e.m_twoSided.Set(false);
            e.m_lighting.Set(true);
            // Stage 1 gets its texture, the blurred picture, in Render.
            e.m_texture[0].Set(mask);
            e.m_colorOp[0].Set(orvo::TEXTUREOP_MODULATE);
            // The second stage selects different arguments for colour and alpha: with the usual
            // order, texture first and previous stage second, colour comes from the blurred
            // picture and alpha from the mask.
            e.m_colorOp[1].Set(orvo::TEXTUREOP_SELECTARG1);
            e.m_alphaOp[0].Set(orvo::TEXTUREOP_MODULATE);
            e.m_alphaOp[1].Set(orvo::TEXTUREOP_SELECTARG2);
            for (uint32_t stage = 0; stage < 2; ++stage) {
                e.m_uvChannel[stage].Set(0);
                e.m_texCoordMatrix[stage].Set(oxa::Matrix44::Identity);
                e.m_addressU[stage].Set(orvo::TEXTUREADDRESSMODE_CLAMP);
                e.m_addressV[stage].Set(orvo::TEXTUREADDRESSMODE_CLAMP);
                e.m_filter[stage].Set(orvo::TEXTUREFILTERTYPE_LINEAR);
                e.m_texCoordMode[stage].Set(orvo::TEXCOORDMODE_PASSTHRU);
            }
        }
        m_MaskEffect = effect;
    }

    m_IntensityEffect = fullscreen::MakeEffect<Effect_Intensity>();
    m_FadeEffect = fullscreen::MakeEffect<orvo_shader::Effect_0Tex>();
    if (m_FadeEffect) {
        fullscreen::SetMaterial(m_FadeEffect->m_material, 0xFFFFFFFFu, 0x000000FFu, 0xFFFFFFFFu, 0x000000FFu, 1.0f, 0.0f);
        // The material's alpha is the strength of the fade: at 0.25 the result is a quarter fade
        // colour and three quarters picture.
        fullscreen::SetBlend(*m_FadeEffect, orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD,
                 orvo::OUTPUTBLENDARG_INVSRCALPHA);
    }
}

void AmuletEffect::CreateGeometry()
{
    AfterEffectManager* manager = AfterEffectManager::GetSingletonInstance();
    if (m_SaturationAvailable) {
        m_SaturationQuad = manager->CreateQuad(false, true);
        fullscreen::SetQuadEffect(m_SaturationQuad.Get(), m_SaturationEffect.Get());
    }
    // The blur alone keeps the half-texel shift: it reads a picture of
    // another size.
    m_BlurQuad = manager->CreateQuad(false, false);
    fullscreen::SetQuadEffect(m_BlurQuad.Get(), m_BlurEffect.Get());
    m_IntensityQuad = manager->CreateQuad(true, true);
    fullscreen::SetQuadEffect(m_IntensityQuad.Get(), m_IntensityEffect.Get());
    // Keeps hold of the quad's emitted vertex colours, which carry the tint. If the quad has no
    // task, the array stays null and SetVertexColor changes nothing.
    if (orvo::RenderTask* task = fullscreen::QuadTask(m_IntensityQuad.Get()))
        m_TintColors = static_cast<orvo::EditablePrimitive*>(task->GetPrimitive())->GetArrayVertexColorEmitted();
    m_MaskQuad = manager->CreateQuad(false, true);
    fullscreen::SetQuadEffect(m_MaskQuad.Get(), m_MaskEffect.Get());
    m_FadeQuad = manager->CreateQuad(false, true);
    fullscreen::SetQuadEffect(m_FadeQuad.Get(), m_FadeEffect.Get());
}

void AmuletEffect::SetSaturation(float saturation)
{
    // A call made while the effect is off is dropped, not remembered for later. With a scale of 2,
    // an input of 0.3 sets 0.6 and an input of 0.8 is held at 1.
    if (IsEnabled() && m_SaturationAvailable && m_SaturationEffect)
        m_SaturationEffect->m_material.m_alpha.Set(Clamp01(saturation * m_SaturationScale));
}

void AmuletEffect::SetFadeFactor(float factor)
{
    if (IsEnabled() && m_FadeEffect)
        m_FadeEffect->m_material.m_alpha.Set(Clamp01(factor * m_FadeFactorScale));
}

void AmuletEffect::SetMaskAlpha(float alpha)
{
    if (!m_MaskEffect)
        return;
    // The casts are unchecked and must mirror the classes that CreateEffects chose by this same
    // flag.
    if (m_ColorWriteMaskSupported)
        static_cast<orvo_shader::Effect_1Tex_Modulate&>(*m_MaskEffect).m_material.m_alpha.Set(alpha);
    else
        static_cast<ozm_shaderlib::EffectMultiTexture_2Texture&>(*m_MaskEffect).m_material.m_alpha.Set(alpha);
}

void AmuletEffect::SetBlurAlpha(float alpha)
{
    if (IsEnabled())
        SetMaskAlpha(Clamp01(alpha * m_BlurAlphaScale));
}

void AmuletEffect::SetNumberOfBlurPasses(unsigned long count)
{
    // Counts above kMaxSamples are cut to it; the effect takes the number as a float.
    if (IsEnabled() && m_BlurEffect)
        m_BlurEffect->m_nbBlurPasses.Set(static_cast<float>(std::min<unsigned long>(count, Effect_MotionBlur::kMaxSamples)));
}

void AmuletEffect::SetFadeColor(const oxa::ColorPacked& color)
{
    if (IsEnabled() && m_FadeEffect)
        m_FadeEffect->m_material.m_emitted.Set(color);
}

// The vertex number is ignored: all vertices get the same colour, so the tint is even across the
// picture.
void AmuletEffect::SetVertexColor(unsigned long, const oxa::ColorPacked& color)
{
    if (!m_ModifyingColor)
        return;
    // Each channel is scaled as a fraction of 255: red 128 with a scale of 0.5 hands about 0.251
    // to ColorByte. The alpha passed in is replaced by 0xFF.
    const oxa::ColorPacked tint(static_cast<int32_t>(fullscreen::ColorByte(color.GetRed() / 255.0f * m_ColorScale)),
                                static_cast<int32_t>(fullscreen::ColorByte(color.GetGreen() / 255.0f * m_ColorScale)),
                                static_cast<int32_t>(fullscreen::ColorByte(color.GetBlue() / 255.0f * m_ColorScale)), 0xFF);
    if (!IsEnabled() || !m_TintColors)
        return;
    oxa::ColorPacked* vertices = nullptr;
    m_TintColors->ModifyBegin(vertices);
    if (vertices) {
        for (uint32_t i = 0; i < m_TintColors->GetNumberOfElements(); ++i)
            vertices[i] = tint;
    }
    // Closes the ModifyBegin above even when that gave no pointer.
    m_TintColors->ModifyEnd();
}

// Reads the first vertex, which stands for all of them after SetVertexColor. The colour is the
// scaled one, so passing it back in applies m_ColorScale a second time. Without vertices the
// result is 0.
oxa::ColorPacked AmuletEffect::GetTint() const
{
    oxa::ColorPacked tint(0u);
    if (m_TintColors && m_TintColors->GetNumberOfElements() > 0) {
        oxa::ColorPacked* vertices = nullptr;
        m_TintColors->ModifyBegin(vertices);
        if (vertices)
            tint = vertices[0];
        m_TintColors->ModifyEnd();
    }
    return tint;
}

void AmuletEffect::Render(orvo::Texture* in, orvo::Texture* out, nevra::Node* camera)
{
    const AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast();
    orvo::Device* device = fullscreen::CurrentDevice();
    // Nothing has been drawn yet when this returns, so out keeps its former content.
    if (!manager || !device || !m_BlurEffect || !m_IntensityEffect || !m_MaskEffect)
        return;
    // A named local, so that it lives until the end of the method and spans all the passes.
    const fullscreen::PassStates states;
    // Passes into scratch buffers draw through this camera; the last two, into out, use the
    // caller's.
    nevra::Node* full = fullscreen::FullViewportCamera();

    // 1. The desaturated picture, where the device can.
    orvo::Texture* source = in;
    if (m_SaturationAvailable && m_SaturationEffect) {
        orvo::Texture* saturated = manager->GetTexture(m_SaturatedPicture);
        fullscreen::TargetAndClear(saturated);
        m_SaturationEffect->m_texture.Set(in);
        fullscreen::DrawQuad(m_SaturationQuad.Get(), full);
        // From here on the passes read source and no longer in, so out may be the same texture as
        // in without a further copy.
        source = saturated;
    } else if (out == in) {
        // Drawn over its own input, the pass would clear the picture it reads
        // as the original: it reads a copy instead.
        orvo::Texture* copy = manager->GetTexture(m_OriginalCopy);
        AfterEffectManager::GetSingletonInstance()->Blit(copy, in, full, 0xFFFFFFFFu);
        source = copy;
    }

    // 2. The zoom blur at half size.
    orvo::Texture* blurred = manager->GetTexture(m_BlurredPicture);
    fullscreen::TargetAndClear(blurred);
    m_BlurEffect->m_texture.Set(source);
    fullscreen::DrawQuad(m_BlurQuad.Get(), full);

    // 3. The circular mask into the blur's alpha.
    orvo::Texture* masked = blurred;
    if (m_ColorWriteMaskSupported) {
        // Blurred is still the render target from step 2. The mask object lasts to the end of this
        // block, so step 4 can write colour again.
        orvo::RenderState_ColorWriteMask alphaOnly{oxa::ColorPacked(0x000000FFu)};
        fullscreen::DrawQuad(m_MaskQuad.Get(), full);
    } else {
        // The blur is read as a texture here, so the result goes to a different target.
        static_cast<ozm_shaderlib::EffectMultiTexture_2Texture&>(*m_MaskEffect).m_texture[1].Set(blurred);
        masked = manager->GetTexture(m_MaskedBlur);
        device->SetRenderTarget(masked, nullptr);
        // Has to be taken before the clear colour is changed on the next line.
        const SavedClearColor clearColor(*device);
        // Clears to zero alpha as well, which is why this branch sets and clears its target by
        // hand.
        device->SetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        device->Clear(fullscreen::kClearAll);
        fullscreen::DrawQuad(m_MaskQuad.Get(), full);
    }

    // 4. The blur towards the edges over the original, tinted.
    fullscreen::TargetAndClear(out);
    // Masked is either the blur itself, with the mask in its alpha, or the separate buffer; the
    // shader input is the same for both.
    m_IntensityEffect->m_blur.Set(masked);
    m_IntensityEffect->m_original.Set(source);
    fullscreen::DrawQuad(m_IntensityQuad.Get(), camera);
    // 5. The fade colour over it.
    fullscreen::DrawQuad(m_FadeQuad.Get(), camera);
}

} // namespace tavik
