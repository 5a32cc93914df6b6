#pragma once

#include <ozm_tavik/Interpolator.h>

#include <base/Vector3.h>

#include <cmath>
#include <cstdint>

namespace tavik {

namespace detail {
// 2π as the 32-bit float the stored waves were tuned with.
constexpr float kSinusTwoPi = 6.2831855f;

// (sin(u * frequency * 2π) + offset + 1) * amplitude / 2, per component for
// vectors.
inline float RaisedSine(float amplitude, float frequency, float offset, float u)
{
    return (std::sin(u * frequency * kSinusTwoPi) + offset + 1.0f) * amplitude * 0.5f;
}
inline double RaisedSine(double amplitude, double frequency, double offset, float u)
{
    return (std::sin(u * frequency * static_cast<double>(kSinusTwoPi)) + offset + 1.0) * amplitude * 0.5;
}
inline oxa::Vector3 RaisedSine(const oxa::Vector3& amplitude, const oxa::Vector3& frequency, const oxa::Vector3& offset,
                               float u)
{
    return oxa::Vector3(RaisedSine(amplitude.x, frequency.x, offset.x, u),
                        RaisedSine(amplitude.y, frequency.y, offset.y, u),
                        RaisedSine(amplitude.z, frequency.z, offset.z, u));
}
} // namespace detail

// A raised sine wave: with u = time / duration, value =
// (sin(u * frequency * 2π) + offset + 1) * amplitude / 2. With offset 0 the
// value swings between 0 and the amplitude, starts at half of it and makes
// `frequency` periods over the duration. Made for float, double and
// oxa::Vector3 (per component).
template <class T>
class InterpolatorSinus : public Interpolator {
public:
    static const ozm_base::Class ms_class;

    InterpolatorSinus() = default;
    InterpolatorSinus(const T& amplitude, const T& frequency, uint32_t duration, bool loop = false)
        : Interpolator(duration, loop), m_Amplitude(amplitude), m_Frequency(frequency)
    {
    }

    const ozm_base::Class* GetType() const override { return &ms_class; }

    Interpolator* Clone() const override
    {
        auto* clone = new InterpolatorSinus(m_Amplitude, m_Frequency, 1);
        clone->m_Offset = m_Offset;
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

    // The wave's value at `time`, without the modifiers.
    T ValueAt(float time) const { return detail::RaisedSine(m_Amplitude, m_Frequency, m_Offset, time / Duration()); }

    const T& Amplitude() const { return m_Amplitude; }
    void Amplitude(const T& amplitude) { m_Amplitude = amplitude; }
    const T& Frequency() const { return m_Frequency; }
    void Frequency(const T& frequency) { m_Frequency = frequency; }
    const T& Offset() const { return m_Offset; }
    void Offset(const T& offset) { m_Offset = offset; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

private:
    T m_Amplitude{};
    T m_Frequency{};
    T m_Offset{};
};

template <>
const ozm_base::Class InterpolatorSinus<uint8_t>::ms_class;
template <>
const ozm_base::Class InterpolatorSinus<uint16_t>::ms_class;
template <>
const ozm_base::Class InterpolatorSinus<uint32_t>::ms_class;
template <>
const ozm_base::Class InterpolatorSinus<int8_t>::ms_class;
template <>
const ozm_base::Class InterpolatorSinus<int16_t>::ms_class;
template <>
const ozm_base::Class InterpolatorSinus<int32_t>::ms_class;
template <>
const ozm_base::Class InterpolatorSinus<float>::ms_class;
template <>
const ozm_base::Class InterpolatorSinus<double>::ms_class;
template <>
const ozm_base::Class InterpolatorSinus<oxa::Vector3>::ms_class;

extern template class InterpolatorSinus<float>;
extern template class InterpolatorSinus<double>;
extern template class InterpolatorSinus<oxa::Vector3>;

} // namespace tavik
