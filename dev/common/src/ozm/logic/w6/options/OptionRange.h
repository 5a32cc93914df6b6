#pragma once

#include <algorithm>
#include <cmath>

namespace ai::options {

// The value at slider position x of the range [low, high].
inline float RangeValue(float x, float low, float high) { return low + (high - low) * x; }

// The slider position of a value on the range [low, high], unclamped. The
// ends come from init files and the value from the options file: a range
// whose ends are equal, or a value that is not finite, shows position 0
// rather than a NaN or infinite position.
inline float RangePosition(float value, float low, float high)
{
    if (!std::isfinite(value) || !(high != low))
        return 0.0f;
    const float position = (value - low) / (high - low);
    return std::isfinite(position) ? position : 0.0f;
}

// Within [low, high] whichever way round the init file gave them; NaN is
// never clamped in: it reads as the low end.
inline float ClampToRange(float value, float low, float high)
{
    const float lower = std::min(low, high);
    const float upper = std::max(low, high);
    if (!(value >= lower))
        return lower;
    return std::min(value, upper);
}

// A position on a slider, NaN as 0.
inline float ClampPosition(float position) { return ClampToRange(position, 0.0f, 1.0f); }

} // namespace ai::options
