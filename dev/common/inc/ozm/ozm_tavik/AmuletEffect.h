#pragma once

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/AfterEffectShaders.h>

#include <base/ColorPacked.h>
#include <base/RefPtr.h>

#include <nevra/Node.h>
#include <orvo/Array.h>
#include <orvo/Effect.h>
#include <orvo/RenderTask.h>
#include <orvo_shaderlib/Effect_0Tex.h>

#include <cstdint>

namespace tavik {

// The first pass of the chain: the picture seen through the amulet,
// optionally desaturated, zoom-blurred towards the edges through a circular
// mask, tinted by a vertex colour and faded towards a colour. The setters
// act only while the effect is enabled (enabling makes the passes anew with
// their defaults), so the logic enables it first.
class AmuletEffect : public AfterEffect {
public:
    // The device whose blurred picture is kept at full size.
    static constexpr const char* kFullSizeBlurAdapter = "NVIDIA GeForce4 Ti";

    AmuletEffect();
    // A still enabled effect runs its DeInit first.
    ~AmuletEffect() override;

    const char* Name() const override { return "AmuletEffect"; }
    void Init() override;
    void DeInit() override;
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;

    // Each value times its scale, clamped to 0..1.
    void SetSaturation(float saturation);
    void SetFadeFactor(float factor);
    void SetBlurAlpha(float alpha);
    // At most ten samples.
    void SetNumberOfBlurPasses(unsigned long count);
    void SetFadeColor(const oxa::ColorPacked& color);
    // Red, green and blue times the colour scale, opaque, on both vertices of
    // the tint; the index is not used. Only while modifying colour.
    void SetVertexColor(unsigned long index, const oxa::ColorPacked& color);

    // The colour, saturation, blur and fade factors of the passes, 1 at
    // construction.
    void SetColorScale(float scale) { m_ColorScale = scale; }
    void SetSaturationScale(float scale) { m_SaturationScale = scale; }
    void SetBlurScale(float scale) { m_BlurAlphaScale = scale; }
    void SetFadeScale(float scale) { m_FadeFactorScale = scale; }
    float GetColorScale() const { return m_ColorScale; }
    float GetSaturationScale() const { return m_SaturationScale; }
    float GetBlurScale() const { return m_BlurAlphaScale; }
    float GetFadeScale() const { return m_FadeFactorScale; }
    // While set, the tint colour given by the logic is honoured.
    void IsModifyingColor(bool modifying) { m_ModifyingColor = modifying; }
    bool IsModifyingColor() const { return m_ModifyingColor; }

    bool IsSaturationAvailable() const { return m_SaturationAvailable; }
    bool IsColorWriteMaskSupported() const { return m_ColorWriteMaskSupported; }
    Effect_Saturation* GetSaturationEffect() const { return m_SaturationEffect.Get(); }
    Effect_MotionBlur* GetBlurEffect() const { return m_BlurEffect.Get(); }
    Effect_Intensity* GetIntensityEffect() const { return m_IntensityEffect.Get(); }
    orvo_shader::Effect_0Tex* GetFadeEffect() const { return m_FadeEffect.Get(); }
    orvo::Effect* GetMaskEffect() const { return m_MaskEffect.Get(); }
    // The tint on the intensity quad's first vertex.
    oxa::ColorPacked GetTint() const;

private:
    void CreateRenderTargets();
    void CreateEffects();
    void CreateGeometry();
    void SetMaskAlpha(float alpha);

    oxa::RefPtr<nevra::Node> m_SaturationQuad;
    oxa::RefPtr<Effect_Saturation> m_SaturationEffect;
    oxa::RefPtr<nevra::Node> m_BlurQuad;
    oxa::RefPtr<Effect_MotionBlur> m_BlurEffect;
    oxa::RefPtr<nevra::Node> m_IntensityQuad;
    oxa::RefPtr<orvo::ArrayVertexColor> m_TintColors;
    oxa::RefPtr<Effect_Intensity> m_IntensityEffect;
    oxa::RefPtr<nevra::Node> m_FadeQuad;
    oxa::RefPtr<orvo_shader::Effect_0Tex> m_FadeEffect;
    oxa::RefPtr<nevra::Node> m_MaskQuad;
    oxa::RefPtr<orvo::Effect> m_MaskEffect;
    AfterEffectManager::Request* m_SaturatedPicture = nullptr;
    AfterEffectManager::Request* m_BlurredPicture = nullptr;
    AfterEffectManager::Request* m_MaskedBlur = nullptr;
    // Without the saturation pass the picture is read as "original" after
    // the output (the input itself in mid-chain) is cleared: a copy of it.
    AfterEffectManager::Request* m_OriginalCopy = nullptr;
    bool m_ColorWriteMaskSupported = false;
    bool m_DotProductSupported = false;
    bool m_MultiplyAddSupported = false;
    bool m_SaturationAvailable = false;
    float m_ColorScale = 1.0f;
    float m_SaturationScale = 1.0f;
    float m_BlurAlphaScale = 1.0f;
    float m_FadeFactorScale = 1.0f;
    bool m_ModifyingColor = true;
};

} // namespace tavik
