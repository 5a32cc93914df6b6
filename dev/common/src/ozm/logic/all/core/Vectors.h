#pragma once

// The vector helpers of the library's effects.

#include <base/Vector3.h>

#include <cmath>

namespace ai::all {

// The vector scaled to length 1; a vector without a direction (zero, or of
// no finite length) gives the zero vector, never NaN.
inline oxa::Vector3 Normalised(const oxa::Vector3& v)
{
    const float length = v.GetLength();
    if (!(length > 0.0f) || !std::isfinite(length))
        return oxa::Vector3(0.0f, 0.0f, 0.0f);
    return v * (1.0f / length);
}

inline bool IsZero(const oxa::Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

} // namespace ai::all
