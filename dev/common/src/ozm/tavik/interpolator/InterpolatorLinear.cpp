/*
 * Defines the class records of the linear interpolators for ten value types and instantiates the
 * template for the floating-point and vector types.
 */
#include <ozm_tavik/InterpolatorLinear.h>

namespace tavik {

// Each use specialises the static record for one type, with Interpolator's record as its parent.
// The specialisations must stand before the instantiations below, as C++ does not allow one after
// its instantiation.
#define TAVIK_LINEAR_RECORD(T, NAME)                                                                                   \
    template <>                                                                                                        \
    const ozm_base::Class InterpolatorLinear<T>::ms_class("tavik::InterpolatorLinear<" NAME ">", &Interpolator::ms_class, \
                                                          0, nullptr);

TAVIK_LINEAR_RECORD(uint8_t, "oxaU8")
TAVIK_LINEAR_RECORD(uint16_t, "oxaU16")
TAVIK_LINEAR_RECORD(uint32_t, "oxaU32")
TAVIK_LINEAR_RECORD(int8_t, "oxaS8")
TAVIK_LINEAR_RECORD(int16_t, "oxaS16")
TAVIK_LINEAR_RECORD(int32_t, "oxaS32")
TAVIK_LINEAR_RECORD(float, "oxaF32")
TAVIK_LINEAR_RECORD(double, "oxaF64")
TAVIK_LINEAR_RECORD(oxa::Vector3, "oxa::Vector3")
TAVIK_LINEAR_RECORD(oxa::Vector2, "oxa::Vector2")

#undef TAVIK_LINEAR_RECORD

template class InterpolatorLinear<float>;
template class InterpolatorLinear<double>;
template class InterpolatorLinear<oxa::Vector3>;
template class InterpolatorLinear<oxa::Vector2>;

} // namespace tavik
