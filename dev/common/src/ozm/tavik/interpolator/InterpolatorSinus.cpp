/*
 * Defines the class records of the sinus interpolators for nine value types and instantiates the
 * template for float, double and the three-part vector.
 */
#include <ozm_tavik/InterpolatorSinus.h>

namespace tavik {

// The record names the value type and has Interpolator's record as its parent. These
// specialisations must come before the instantiations below.
#define TAVIK_SINUS_RECORD(T, NAME)                                                                                    \
    template <>                                                                                                        \
    const ozm_base::Class InterpolatorSinus<T>::ms_class("tavik::InterpolatorSinus<" NAME ">", &Interpolator::ms_class,  \
                                                         0, nullptr);

TAVIK_SINUS_RECORD(uint8_t, "oxaU8")
TAVIK_SINUS_RECORD(uint16_t, "oxaU16")
TAVIK_SINUS_RECORD(uint32_t, "oxaU32")
TAVIK_SINUS_RECORD(int8_t, "oxaS8")
TAVIK_SINUS_RECORD(int16_t, "oxaS16")
TAVIK_SINUS_RECORD(int32_t, "oxaS32")
TAVIK_SINUS_RECORD(float, "oxaF32")
TAVIK_SINUS_RECORD(double, "oxaF64")
TAVIK_SINUS_RECORD(oxa::Vector3, "oxa::Vector3")

#undef TAVIK_SINUS_RECORD

template class InterpolatorSinus<float>;
template class InterpolatorSinus<double>;
template class InterpolatorSinus<oxa::Vector3>;

} // namespace tavik
