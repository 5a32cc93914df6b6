#pragma once

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/AlphaLUTRenderer.h>
#include <ozm_tavik/DepthOfFieldRenderers.h>
#include <ozm_tavik/EffectCurve.h>
#include <ozm_tavik/LerpInterpolator.h>

#include <orvo_base/ResourceUpdater.h>

#include <base/RefPtr.h>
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

class DepthOfFieldEffect;

// Marks the focus texture's depth ramp for writing again whenever the
// rendering core refills the texture.
class CurveSelectorAlphaUpdater : public orvo::ResourceUpdater {
public:
    explicit CurveSelectorAlphaUpdater(DepthOfFieldEffect& effect) : m_Effect(effect) {}
    void Update(orvo::Resource* resource) override;

private:
    DepthOfFieldEffect& m_Effect;
};

// Keeps the picture sharp at the focus depth and blends the rest towards
// a blurred copy, by the depth image of the z-box render method. The focus
// follows the depth under the sampling point, or one the logic imposes, and
// each depth's sharpness comes from the active curve.
class DepthOfFieldEffect : public AfterEffect {
public:
    static constexpr uint16_t kReferenceSize = 2;
    static constexpr uint16_t kFocusWidth = 256;
    static constexpr uint16_t kFocusHeight = 2;
    static constexpr uint32_t kFirstFocusDuration = LerpInterpolator::kInitialDuration;
    static constexpr uint32_t kFocusDuration = 200;

    DepthOfFieldEffect();
    // A still enabled effect runs its DeInit first.
    ~DepthOfFieldEffect() override;
    DepthOfFieldEffect(const DepthOfFieldEffect&) = delete;
    DepthOfFieldEffect& operator=(const DepthOfFieldEffect&) = delete;

    const char* Name() const override { return "DepthOfFieldEffect"; }
    void Init() override;
    void DeInit() override;
    // The curve array is written again and the depth ramp marked dirty.
    void RecreateTextures() override;
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;
    // A node without depth images has nothing to focus on: Render only copies.
    bool PassesPictureThrough() const override;
    // Whether the current node has depth images: a z-box, or a panel's copy
    // drawn into the depth image.
    static bool HasDepthImages();

    // Only while enabled: the logic imposes, then gives back, the screen
    // point where the focus depth is sampled.
    void ModifyUVSamplingBegin(float u, float v);
    void ModifyUVSamplingEnd();
    void SetDebugMode(DepthOfFieldDebugMode mode);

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
    BlurRenderer& GetBlurRenderer() { return m_BlurRenderer; }
    ZRefRenderer& GetZRefRenderer() { return m_ZRefRenderer; }
    ZLerpRenderer& GetZLerpRenderer() { return m_ZLerpRenderer; }
    ZConstRenderer& GetZConstRenderer() { return m_ZConstRenderer; }
    OutFocusRenderer& GetOutFocusRenderer() { return m_OutFocusRenderer; }

    // The focus depth the move starts from and the one it goes to (2 x 2),
    // the focus texture (256 x 2) and the sharpness per depth (256 x 2).
    orvo::Texture* GetReferenceA() const { return m_ReferenceA.Get(); }
    orvo::Texture* GetReferenceB() const { return m_ReferenceB.Get(); }
    orvo::Texture* GetFocusTexture() const { return m_FocusTexture.Get(); }
    orvo::Texture* GetLookUpResult() const { return m_LookUpResult.Get(); }
    orvo::Texture* GetBlurredTexture() const;
    CurveSelectorAlphaUpdater* GetAlphaUpdater() const { return m_AlphaUpdater.Get(); }
    nevra::Node* GetPassCamera() const { return m_PassCamera; }
    bool IsResetReferences() const { return m_ResetReferences; }
    bool IsResampleTarget() const { return m_ResampleTarget; }
    bool IsInitialised() const { return m_Initialised; }

    // The depth ramp of the focus texture must be written again.
    void SetCurveSelectorAlphaDirty() { m_AlphaDirty = true; }
    bool IsCurveSelectorAlphaDirty() const { return m_AlphaDirty; }
    // Enabled but suspended for the moment; kept for the callers, the effect
    // itself does not test it.
    void SetTemporarelyDisabled(bool disabled) { m_TemporarelyDisabled = disabled; }
    bool GetTemporarelyDisabled() const { return m_TemporarelyDisabled; }

private:
    void CreateTextures();

    bool m_ResetReferences = false;
    bool m_ResampleTarget = false;
    bool m_Initialised = false;
    bool m_ConstantDepthMode = false;
    bool m_AlphaDirty = false;
    uint8_t m_ConstantDepth = 0;
    BlurIntensity m_BlurIntensity = BLUR_INTENSITY_MEDIUM;
    nevra::Node* m_PassCamera = nullptr; // the render module's
    LerpInterpolator m_FocusInterpolator;
    AfterEffectManager::Request* m_Scratch = nullptr;
    oxa::RefPtr<orvo::Texture> m_ReferenceA;
    oxa::RefPtr<orvo::Texture> m_ReferenceB;
    oxa::RefPtr<orvo::Texture> m_FocusTexture;
    oxa::RefPtr<orvo::Texture> m_LookUpResult;
    BlurRenderer m_BlurRenderer;
    ZRefRenderer m_ZRefRenderer;
    ZLerpRenderer m_ZLerpRenderer;
    ZConstRenderer m_ZConstRenderer;
    AlphaLUTRenderer m_AlphaLUTRenderer;
    OutFocusRenderer m_OutFocusRenderer;
    oxa::SlotHolder m_FocusConnections;
    oxa::RefPtr<CurveSelectorAlphaUpdater> m_AlphaUpdater;
    bool m_TemporarelyDisabled = false;
};

} // namespace tavik
