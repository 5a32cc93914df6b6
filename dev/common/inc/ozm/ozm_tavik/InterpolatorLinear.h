#pragma once

#include <ozm_tavik/Interpolator.h>

#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>

namespace tavik {

namespace detail {
// start + u * (end - start), per component for vectors. Doubles go through
// 32-bit floats, as stored ramps have always been computed.
inline float Lerp(float start, float end, float u) { return start + u * (end - start); }
inline double Lerp(double start, double end, float u)
{
    return static_cast<double>(Lerp(static_cast<float>(start), static_cast<float>(end), u));
}
inline oxa::Vector3 Lerp(const oxa::Vector3& start, const oxa::Vector3& end, float u)
{
    return start + (end - start) * u;
}
inline oxa::Vector2 Lerp(const oxa::Vector2& start, const oxa::Vector2& end, float u)
{
    return start + (end - start) * u;
}
} // namespace detail

// A straight ramp from a start value to an end value over the duration:
// value = start + (time / duration) * (end - start), per component for
// vectors. The time is not clamped; the clock keeps it within the duration.
// Made for float, double, oxa::Vector3 and oxa::Vector2.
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

    // "Name( .. ) Duration( .. ) Loop( .. ) Paused( .. ) TimeWarpFactor( .. )".
    void ToString(oxa::BasicString& out) override { DescribeSettings(out); }

    Interpolator* Clone() const override
    {
        auto* clone = new InterpolatorLinear(m_Start, m_End, 1);
        CopySettingsTo(*clone);
        return clone;
    }

    using Interpolator::Evaluate;
    void Evaluate(float time, ozm_base::Any& value) override
    {
        value = ValueAt(time);
        ApplyModifiers(value);
    }
    void Evaluate(float time) override { BroadcastModifiedValue(ValueAt(time)); }

    // The ramp's value at `time`, without the modifiers.
    T ValueAt(float time) const { return detail::Lerp(m_Start, m_End, time / Duration()); }

    const T& Start() const { return m_Start; }
    void Start(const T& start) { m_Start = start; }
    const T& End() const { return m_End; }
    void End(const T& end) { m_End = end; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

private:
    T m_Start{};
    T m_End{};
};

// Type records exist for every value type the stored class names know, the
// integer ones included, although only the four above are ever made.
template <>
const ozm_base::Class InterpolatorLinear<uint8_t>::ms_class;
template <>
const ozm_base::Class InterpolatorLinear<uint16_t>::ms_class;
template <>
const ozm_base::Class InterpolatorLinear<uint32_t>::ms_class;
template <>
const ozm_base::Class InterpolatorLinear<int8_t>::ms_class;
template <>
const ozm_base::Class InterpolatorLinear<int16_t>::ms_class;
template <>
const ozm_base::Class InterpolatorLinear<int32_t>::ms_class;
template <>
const ozm_base::Class InterpolatorLinear<float>::ms_class;
template <>
const ozm_base::Class InterpolatorLinear<double>::ms_class;
template <>
const ozm_base::Class InterpolatorLinear<oxa::Vector3>::ms_class;
template <>
const ozm_base::Class InterpolatorLinear<oxa::Vector2>::ms_class;

extern template class InterpolatorLinear<float>;
extern template class InterpolatorLinear<double>;
extern template class InterpolatorLinear<oxa::Vector3>;
extern template class InterpolatorLinear<oxa::Vector2>;

} // namespace tavik
