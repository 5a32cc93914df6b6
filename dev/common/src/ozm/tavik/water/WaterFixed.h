#pragma once

#include <ozm_tavik/WaterFastSin.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace tavik::water {

// The truncating float-to-integer conversion of the tables, saturated so that
// a value read from a file can never overflow it (NaN gives 0).
inline int32_t ToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

inline int16_t ToOffset(int64_t value)
{
    if (value > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (value < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(value);
}

// Brings a Q14 angle back into one turn when it passed `limit`: within a
// turn past the limit this is the single subtraction of the tables; an angle
// further off (a step longer than a turn) wraps as far as it needs.
inline int64_t WrapAngle(int64_t angle, int64_t limit)
{
    if (angle > limit || angle < 0) {
        angle %= WaterFastSin::kPeriod;
        if (angle < 0)
            angle += WaterFastSin::kPeriod;
    }
    return angle;
}

} // namespace tavik::water
