#pragma once

namespace tavik {

constexpr float kOrientationPi = 3.1415927f;
constexpr float kOrientationTwoPi = 6.2831855f;

// An angle difference brought toward (-pi, pi]: 2 pi off once when above pi,
// then 2 pi on once when below -pi, so the turn goes the shorter way round.
inline float WrapPi(float angle)
{
    if (angle > kOrientationPi)
        angle -= kOrientationTwoPi;
    if (angle < -kOrientationPi)
        angle += kOrientationTwoPi;
    return angle;
}

} // namespace tavik
