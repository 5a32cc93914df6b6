#pragma once

#include <ozm_tavik/InterpolatorLinear.h>

#include <base/AllocationOperators.h>
#include <base/RefPtr.h>

#include <nevra/Node.h>
#include <base/Signal.h>

#include <ozm_base/Any.h>
#include <ozm_shaderlib/EffectMultiTexture.h>


namespace orvo {
class Texture;
}

namespace tavik {

class Resource;

// A captured picture laid over the screen whose opacity falls from 1 to 0
// over a set time; drawn by the render module over the finished frame while
// it fades. It is not part of the after-effect chain.
class CrossFader {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    using FadeFinishedSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    // Once at the end of every fade.
    FadeFinishedSignal m_SignalFadeFinished;

    CrossFader();
    CrossFader(const CrossFader&) = delete;
    CrossFader& operator=(const CrossFader&) = delete;
    ~CrossFader();

    // Prepares the fade's drawing once the device exists.
    void Init();
    // Releases what Init prepared and stops a fade.
    void Shutdown();

    // The picture that fades out (null: an untextured quad).
    void SetSourceTexture(orvo::Texture* texture);
    // In milliseconds; 0 fades in 1 ms.
    void SetInterpolationTime(float milliseconds) { m_InterpolationTime = milliseconds; }
    float GetInterpolationTime() const { return m_InterpolationTime; }
    void StartFade();
    void PauseFade();
    void UnpauseFade();
    bool IsFading() const { return m_Fading; }
    // The picture's opacity now; 1 before a fade.
    float GetOpacity() const;
    // Draws the picture over the back buffer through the full-viewport camera.
    void Render();

private:
    using FinishedSlot = Interpolator::FinishedSignal::Descriptor::FunctionMember<CrossFader>;
    using ValueSlot = Interpolator::ValueSignal::Descriptor::FunctionMember<CrossFader>;

    void OnFadeFinished(Resource* sender);
    void OnFadeValueChanged(Resource* sender, ozm_base::Any& value);

    FinishedSlot m_FinishedSlot;
    ValueSlot m_ValueSlot;
    oxa::RefPtr<nevra::Node> m_Quad;
    oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_1Texture> m_FadeEffect;
    bool m_Fading = false;
    float m_InterpolationTime = 0.0f;
    InterpolatorLinear<float> m_Interpolator;
};

} // namespace tavik
