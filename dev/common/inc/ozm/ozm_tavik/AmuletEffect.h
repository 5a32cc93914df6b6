#pragma once

#include <ozm_tavik/AfterEffect.h>

namespace tavik {

// The first pass of the chain: the picture seen through the amulet,
// optionally desaturated, blurred towards the edges, tinted and faded.
class AmuletEffect : public AfterEffect {
public:
    AmuletEffect();
    // A still enabled effect runs its DeInit first.
    ~AmuletEffect() override;

    const char* Name() const override { return "AmuletEffect"; }
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;

    // The colour, blur and fade factors of the passes, 1 at construction.
    void SetColorScale(float scale) { m_ColorScale = scale; }
    void SetBlurScale(float scale) { m_BlurAlphaScale = scale; }
    void SetFadeScale(float scale) { m_FadeFactorScale = scale; }
    float GetColorScale() const { return m_ColorScale; }
    float GetBlurScale() const { return m_BlurAlphaScale; }
    float GetFadeScale() const { return m_FadeFactorScale; }
    // While set, the tint colour given by the logic is honoured.
    void IsModifyingColor(bool modifying) { m_ModifyingColor = modifying; }
    bool IsModifyingColor() const { return m_ModifyingColor; }

private:
    float m_ColorScale = 1.0f;
    float m_BlurAlphaScale = 1.0f;
    float m_FadeFactorScale = 1.0f;
    bool m_ModifyingColor = true;
};

} // namespace tavik
