#pragma once

#include <ozm_tavik/AfterEffect.h>

namespace tavik {

// Keeps the picture sharp at the focus depth and blends the rest towards
// a blurred copy, by the depth image of the z-box render method.
class DepthOfFieldEffect : public AfterEffect {
public:
    DepthOfFieldEffect() = default;
    // A still enabled effect runs its DeInit first.
    ~DepthOfFieldEffect() override;

    const char* Name() const override { return "DepthOfFieldEffect"; }
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;

    // The depth ramp of the focus texture must be written again.
    void SetCurveSelectorAlphaDirty() { m_AlphaDirty = true; }
    bool IsCurveSelectorAlphaDirty() const { return m_AlphaDirty; }
    // Enabled but suspended for the moment; kept for the callers, the effect
    // itself does not test it.
    void SetTemporarelyDisabled(bool disabled) { m_TemporarelyDisabled = disabled; }
    bool GetTemporarelyDisabled() const { return m_TemporarelyDisabled; }

private:
    bool m_AlphaDirty = false;
    bool m_TemporarelyDisabled = false;
};

} // namespace tavik
