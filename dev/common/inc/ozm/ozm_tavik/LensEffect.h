#pragma once

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/AfterEffectView.h>
#include <ozm_tavik/Engine.h>

#include <base/RefPtr.h>
#include <base/Signal.h>

#include <nevra/Node.h>
#include <orvo_shaderlib/EffectMultiTexture.h>

namespace tavik {

class GeometryResource;
class TextureEffectBaseResource;

// What the lens and the telescope share: the picture shown on a lens model
// seen through a camera of their own (or copied as it is without one), with
// optional highlight and extra geometries drawn over it, and a fade of a copy
// of the picture laid over the result.
class LensEffectBase : public AfterEffect {
public:
    using EndOfFadeSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    LensEffectBase();
    ~LensEffectBase() override;

    void Init() override;
    void DeInit() override;
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;

    // A different geometry also takes the picture from now on.
    void SetLensGeometry(GeometryResource* geometry);
    void SetHighlightGeometry(GeometryResource* geometry) { m_HighlightGeometry = geometry; }
    void SetSnapshotGeometry(GeometryResource* geometry) { m_SnapshotGeometry = geometry; }
    // Used from the next enabling.
    void SetCameraDistance(float distance) { m_CameraDistance = distance; }
    float GetCameraDistance() const { return m_CameraDistance; }

    // The copy's alpha goes from its present value to 1 − amount in
    // `duration` seconds of frame time; then the end-of-fade signal fires.
    void Fade(float duration, float amount);
    bool IsFading() const { return m_Fading; }
    float GetFadeAlpha() const;
    // Emitted once when a fade ends.
    EndOfFadeSignal& GetSignalEndOfFade() { return m_SignalEndOfFade; }

protected:
    // Shown between the highlight and the snapshot geometries.
    virtual void ShowMiddleGeometry() {}
    // Called after the render target is set.
    virtual void PrepareTarget() {}

    AfterEffectView m_View;

private:
    void ShowExtraGeometry();
    using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<LensEffectBase>;

    void OnDoFrame(uint32_t elapsedMs, uint32_t frame);

    EndOfFadeSignal m_SignalEndOfFade;
    GeometryResource* m_LensGeometry = nullptr;
    GeometryResource* m_HighlightGeometry = nullptr;
    GeometryResource* m_SnapshotGeometry = nullptr;
    TextureEffectBaseResource* m_LensTarget = nullptr;
    oxa::RefPtr<nevra::Node> m_CopyQuad;
    oxa::RefPtr<orvo_shader::EffectMultiTexture_1Texture> m_CopyEffect;
    FrameSlot m_FrameSlot;
    float m_CameraDistance = 0.9f;
    bool m_Fading = false;
    float m_FadeElapsed = 0.0f;
    float m_FadeDuration = 0.0f;
    float m_FadeStart = 1.0f;
    float m_FadeTarget = 1.0f;
};

// Shows the picture on a lens model seen through a camera of its own.
class LensEffect : public LensEffectBase {
public:
    LensEffect() = default;
    // A still enabled effect runs its DeInit first.
    ~LensEffect() override;

    const char* Name() const override { return "LensEffect"; }
};

} // namespace tavik
