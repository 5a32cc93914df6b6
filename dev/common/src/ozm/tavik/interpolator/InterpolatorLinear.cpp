#include <ozm_tavik/InterpolatorLinear.h>

namespace tavik {

template <>
const ozm_base::Class InterpolatorLinear<float>::ms_class("tavik::InterpolatorLinear<oxaF32>", &Interpolator::ms_class, 0,
                                                          nullptr);

template class InterpolatorLinear<float>;

} // namespace tavik
