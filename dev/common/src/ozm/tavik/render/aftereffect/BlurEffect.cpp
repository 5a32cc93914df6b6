/*
 * Leaves trails by mixing a stored earlier picture into the current one. Render first draws the
 * history over its input, then, once the sampling period has passed, copies that mixture back as
 * the new history, and finally copies it to the output. Since the stored picture already contains
 * older ones, trails die away gradually. The input texture is changed along the way.
 */
#include <ozm_tavik/BlurEffect.h>

#include "FullScreenPass.h"

#include <ozm_tavik/AfterEffectShaders.h>
#include <ozm_tavik/Engine.h>

#include <algorithm>

namespace tavik {

BlurEffect::~BlurEffect()
{
    Enable(false);
}

void BlurEffect::Init()
{
    // Data may make the two-texture mix by its class while the blur is on.
    Effect_Blend_2_Textures::Register(false);
    CreateEffects();
    AfterEffectManager* manager = AfterEffectManager::GetSingletonInstance();
    m_HistoryQuad = manager->CreateQuad(false, true);
    m_CopyQuad = manager->CreateQuad(false, true);
    fullscreen::SetQuadEffect(m_HistoryQuad.Get(), m_HistoryEffect.Get());
    fullscreen::SetQuadEffect(m_CopyQuad.Get(), m_CopyEffect.Get());
    // Dedicated, because the content must last from one Render to the next.
    m_History = manager->AllocScratchBuffer(AfterEffectManager::BUFFER_DEDICATED, this, 1.0f);
    // Far above any ordinary sampling period, so the first Render captures at once.
    m_TimeSinceCapture = 100000.0f;
    // The new buffer holds no picture yet; this keeps Render from mixing it in before the first
    // capture.
    m_HistoryValid = false;
}

void BlurEffect::CreateEffects()
{
    // The history, the picture and the output are all of the picture's size.
    constexpr auto kTexelForTexel = fullscreen::CopySampling::TexelForTexel;
    // At 0.9, a history value of 200 over a picture value of 100 gives 190.
    m_HistoryEffect = fullscreen::MakeCopyEffect(0.9f, orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA,
                                                 kTexelForTexel);
    m_CopyEffect = fullscreen::MakeCopyEffect(1.0f, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO, kTexelForTexel);
}

void BlurEffect::DeInit()
{
    if (m_History) {
        if (AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast())
            manager->ReleaseScratchBuffer(m_History, this);
        m_History = nullptr;
    }
    m_HistoryQuad.Reset();
    m_CopyQuad.Reset();
    m_HistoryEffect.Reset();
    m_CopyEffect.Reset();
    m_HistoryValid = false;
    Effect_Blend_2_Textures::Unregister();
}

void BlurEffect::SetAlpha(float alpha)
{
    // Ignored while the effect is off, and not clamped; SetSamplingFreq below is accepted at any
    // time.
    if (IsEnabled() && m_HistoryEffect)
        m_HistoryEffect->m_material.m_alpha.Set(alpha);
}

void BlurEffect::SetSamplingFreq(float frequency)
{
    m_SamplingFrequency = frequency;
    // The period is in seconds: a frequency of 25 gives 0.04. A frequency of 0 gives infinity, and
    // then no capture takes place.
    m_SamplingPeriod = 1.0f / frequency;
    m_TimeSinceCapture = 100000.0f;
}

orvo::Texture* BlurEffect::GetHistory() const
{
    const AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast();
    return manager ? manager->GetTexture(m_History) : nullptr;
}

void BlurEffect::Render(orvo::Texture* in, orvo::Texture* out, nevra::Node* camera)
{
    orvo::Device* device = fullscreen::CurrentDevice();
    if (!device || !m_CopyEffect || !m_HistoryEffect)
        return;
    const fullscreen::PassStates states;
    nevra::Node* full = fullscreen::FullViewportCamera();
    orvo::Texture* history = GetHistory();
    // The factor turns milliseconds into seconds: a delta of 40 adds 0.04. Without an engine the
    // time stands still.
    if (const Engine* engine = Engine::GetSingletonInstanceFast())
        m_TimeSinceCapture += static_cast<float>(engine->GetCurrentDelta()) * 0.001f;

    // The history over the picture: in = history × alpha + in × (1 − alpha).
    if (m_HistoryValid && history) {
        // Set without clearing, since the blend needs the picture that is already there.
        device->SetRenderTarget(in, nullptr);
        m_HistoryEffect->m_texture.Set(history);
        fullscreen::DrawQuad(m_HistoryQuad.Get(), full);
    }
    // Comes after the blend, so the capture includes the trail. At alpha 0.9 the first captured
    // picture weighs 1, then 0.9, then 0.81 in the following captures.
    if (m_TimeSinceCapture > m_SamplingPeriod && history) {
        fullscreen::TargetAndClear(history);
        m_CopyEffect->m_texture.Set(in);
        fullscreen::DrawQuad(m_CopyQuad.Get(), full);
        m_HistoryValid = true;
        // Time beyond the period is not carried over: with a period of 0.04 and frames of 16 ms, a
        // capture falls on every third frame, 48 ms apart.
        m_TimeSinceCapture = 0.0f;
    }
    fullscreen::TargetAndClear(out);
    m_CopyEffect->m_texture.Set(in);
    fullscreen::DrawQuad(m_CopyQuad.Get(), camera);
}

} // namespace tavik
