#pragma once

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/AlphaLUTRenderer.h>
#include <ozm_tavik/EffectCurve.h>
#include <ozm_tavik/LerpInterpolator.h>

#include <base/SlotHolder.h>

#include <cstdint>

namespace tavik {

class Resource;

// How many times the picture is blurred before the sharp and the blurred
// copies are mixed.
enum BlurIntensity : uint32_t {
    BLUR_INTENSITY_LOW = 1,
    BLUR_INTENSITY_MEDIUM = 2,
    BLUR_INTENSITY_HIGH = 3,
};

// The final mix or one of its two debug views.
enum DepthOfFieldDebugMode : uint32_t {
    DEPTH_OF_FIELD_DEBUG_NONE = 0,
    DEPTH_OF_FIELD_DEBUG_1 = 1,
    DEPTH_OF_FIELD_DEBUG_2 = 2,
};

// Keeps the picture sharp at the focus depth and blends the rest towards
// a blurred copy, by the depth image of the z-box render method. The focus
// follows the depth under the sampling point, or one the logic imposes, and
// each depth's sharpness comes from the active curve.
class DepthOfFieldEffect : public AfterEffect {
public:
    DepthOfFieldEffect() = default;
    // A still enabled effect runs its DeInit first.
    ~DepthOfFieldEffect() override;

    const char* Name() const override { return "DepthOfFieldEffect"; }
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;

    void SetBlurIntensity(BlurIntensity intensity) { m_BlurIntensity = intensity; }
    BlurIntensity GetBlurIntensity() const { return m_BlurIntensity; }

    // The logic imposes the focus depth (0..255) until the matching end.
    void ModifyCurrentZBegin(uint8_t depth);
    void ModifyCurrentZEnd();
    // A panel's depth (0..1) becomes the imposed focus depth.
    void OnFocusChanged(Resource* panel, float depth);
    // Ends the imposed depth and every panel connection.
    void ModifyFocusEnd();
    // Where the logic connects panels' depth-changed signals to
    // OnFocusChanged.
    oxa::SlotHolder& GetFocusConnections() { return m_FocusConnections; }
    bool IsConstantDepthMode() const { return m_ConstantDepthMode; }
    uint8_t GetConstantDepth() const { return m_ConstantDepth; }

    // The curve at `index`; one past the list answers the active curve.
    EffectCurve& GetEffectCurve(uint8_t index);
    // Appends a copy; answers its index.
    uint8_t AddEffectCurve(const EffectCurve& curve);
    // Makes the curve active and writes the curve array again; an index past
    // the list changes nothing.
    void ActivateCurve(uint8_t index);
    AlphaLUTRenderer& GetAlphaLUTRenderer() { return m_AlphaLUTRenderer; }
    LerpInterpolator& GetFocusInterpolator() { return m_FocusInterpolator; }

    // The depth ramp of the focus texture must be written again.
    void SetCurveSelectorAlphaDirty() { m_AlphaDirty = true; }
    bool IsCurveSelectorAlphaDirty() const { return m_AlphaDirty; }
    // Enabled but suspended for the moment; kept for the callers, the effect
    // itself does not test it.
    void SetTemporarelyDisabled(bool disabled) { m_TemporarelyDisabled = disabled; }
    bool GetTemporarelyDisabled() const { return m_TemporarelyDisabled; }

private:
    bool m_ConstantDepthMode = false;
    bool m_AlphaDirty = false;
    uint8_t m_ConstantDepth = 0;
    BlurIntensity m_BlurIntensity = BLUR_INTENSITY_MEDIUM;
    LerpInterpolator m_FocusInterpolator;
    AlphaLUTRenderer m_AlphaLUTRenderer;
    oxa::SlotHolder m_FocusConnections;
    bool m_TemporarelyDisabled = false;
};

} // namespace tavik
