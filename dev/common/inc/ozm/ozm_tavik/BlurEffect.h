#pragma once

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/AfterEffectManager.h>

#include <base/RefPtr.h>

#include <nevra/Node.h>

#include <orvo_shaderlib/Effect_1Tex_Modulate.h>


namespace tavik {

// Motion blur: each frame the picture is blended with a history picture,
// which is refreshed from the picture at a fixed sampling frequency and kept
// in a dedicated buffer between frames.
class BlurEffect : public AfterEffect {
public:
    BlurEffect() = default;
    // A still enabled effect runs its DeInit first.
    ~BlurEffect() override;

    const char* Name() const override { return "BlurEffect"; }
    void Init() override;
    void DeInit() override;
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;

    // The history's weight in the mix (0.9 on enabling); only while enabled.
    void SetAlpha(float alpha);
    // Captures per second; the next frame captures.
    void SetSamplingFreq(float frequency);
    float GetSamplingFreq() const { return m_SamplingFrequency; }
    bool IsHistoryValid() const { return m_HistoryValid; }
    orvo::Texture* GetHistory() const;

private:
    void CreateEffects();

    float m_SamplingFrequency = 60.0f;
    float m_SamplingPeriod = 1.0f / 60.0f;
    float m_TimeSinceCapture = 100000.0f; // seconds
    bool m_HistoryValid = false;
    AfterEffectManager::Request* m_History = nullptr;
    oxa::RefPtr<nevra::Node> m_HistoryQuad;
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> m_HistoryEffect;
    oxa::RefPtr<nevra::Node> m_CopyQuad;
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> m_CopyEffect;
};

} // namespace tavik
