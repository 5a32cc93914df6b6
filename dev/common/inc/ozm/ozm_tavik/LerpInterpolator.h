#pragma once

#include <ozm_tavik/Interpolator.h>
#include <ozm_tavik/InterpolatorLinear.h>

#include <cstdint>
#include <memory>

namespace tavik {

// A straight ramp between two values that tells when it has run through:
// the depth of field moves its focus with it. A new duration takes effect
// from the next run after a finish.
class LerpInterpolator {
public:
    static constexpr uint32_t kInitialDuration = 240;

    LerpInterpolator();
    ~LerpInterpolator();
    LerpInterpolator(const LerpInterpolator&) = delete;
    LerpInterpolator& operator=(const LerpInterpolator&) = delete;

    void Initialize(float start, float end);
    // Swaps start and end.
    void InvertValue();
    // From the start, unless already running; clears the finished flag.
    void Play();
    void Duration(uint32_t milliseconds) { m_Duration = milliseconds; }
    uint32_t Duration() const { return m_Duration; }
    bool IsFinished() const { return m_Finished; }
    bool IsPlaying() const { return m_Interpolator->Playing(); }
    float Value() const { return m_Value; }
    InterpolatorLinear<float>& GetInterpolator() { return *m_Interpolator; }

private:
    using ValueSlot = Interpolator::ValueSignal::Descriptor::FunctionMember<LerpInterpolator>;
    using FinishedSlot = Interpolator::FinishedSignal::Descriptor::FunctionMember<LerpInterpolator>;

    void OnValueChanged(Resource* resource, ozm_base::Any& value);
    void OnFinished(Resource* resource);

    std::unique_ptr<InterpolatorLinear<float>> m_Interpolator;
    bool m_Finished = false;
    float m_Value = 0.0f;
    uint32_t m_Duration = kInitialDuration;
    ValueSlot m_ValueSlot;
    FinishedSlot m_FinishedSlot;
};

} // namespace tavik
