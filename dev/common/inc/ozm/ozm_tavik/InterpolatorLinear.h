#pragma once

#include <ozm_tavik/Interpolator.h>

namespace tavik {

// A straight ramp from a start value to an end value over the duration:
// value = start + (time / duration) * (end - start), per component for
// vectors. The time is not clamped; the clock keeps it within the duration.
template <class T>
class InterpolatorLinear : public Interpolator {
public:
    static const ozm_base::Class ms_class;

    InterpolatorLinear() = default;
    InterpolatorLinear(const T& start, const T& end, uint32_t duration, bool loop = false)
        : Interpolator(duration, loop), m_Start(start), m_End(end)
    {
    }

    const ozm_base::Class* GetType() const override { return &ms_class; }

    Interpolator* Clone() const override
    {
        auto* clone = new InterpolatorLinear(m_Start, m_End, 1);
        CopySettingsTo(*clone);
        return clone;
    }

    using Interpolator::Evaluate;
    void Evaluate(float time, ozm_base::Any& value) override { value = ValueAt(time); }

    T ValueAt(float time) const { return m_Start + (m_End - m_Start) * (time / Duration()); }

    const T& Start() const { return m_Start; }
    void Start(const T& start) { m_Start = start; }
    const T& End() const { return m_End; }
    void End(const T& end) { m_End = end; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

private:
    T m_Start{};
    T m_End{};
};

template <>
const ozm_base::Class InterpolatorLinear<float>::ms_class;

extern template class InterpolatorLinear<float>;

} // namespace tavik
