#pragma once

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/AfterEffectShaders.h>

#include <base/RefPtr.h>

#include <nevra/Node.h>

namespace tavik {

// Brightens the picture by an intensity and fades it towards white.
class PictureEffect : public AfterEffect {
public:
    PictureEffect() = default;
    // A still enabled effect runs its DeInit first.
    ~PictureEffect() override;

    const char* Name() const override { return "PictureEffect"; }
    void Init() override;
    void DeInit() override;
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;

    // Both only while enabled: the picture times 4 × intensity, and the
    // share of white (0 none, 1 all).
    void SetIntensity(float intensity);
    void SetFade(float fade);
    Effect_Fade_Intensity* GetEffect() const { return m_Effect.Get(); }

private:
    oxa::RefPtr<nevra::Node> m_Quad;
    oxa::RefPtr<Effect_Fade_Intensity> m_Effect;
};

} // namespace tavik
