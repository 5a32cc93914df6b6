#pragma once

#include <base/MathUtil.h>

namespace tavik {

// An angle difference brought toward (-pi, pi]: 2 pi off once when above pi,
// then 2 pi on once when below -pi, so the turn goes the shorter way round.
inline float WrapPi(float angle)
{
    if (angle > oxa::MATH_PI)
        angle -= oxa::MATH_TWO_PI;
    if (angle < -oxa::MATH_PI)
        angle += oxa::MATH_TWO_PI;
    return angle;
}

} // namespace tavik
