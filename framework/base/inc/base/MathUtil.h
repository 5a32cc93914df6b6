#pragma once

#include <cmath>
#include <cstdint>

namespace oxa {

// A 32-bit float given by its bit pattern: the special values below are read
// through `f`.
union MATH_IEEE {
    uint32_t i;
    float f;
};

extern const MATH_IEEE MATH_F32_QNAN;              // 0xFFFFFFFF
extern const MATH_IEEE MATH_F32_SNAN;              // 0xFFBFFFFF
extern const MATH_IEEE MATH_F32_POSITIVE_INFINITE; // 0x7F800000
extern const MATH_IEEE MATH_F32_NEGATIVE_INFINITE; // 0xFF800000

constexpr float MATH_PI = 3.14159265358979323846f;
constexpr float MATH_HALF_PI = 1.57079632679489661923f;
constexpr float MATH_TWO_PI = 6.28318530717958647692f;
constexpr float MATH_DEGREES_TO_RADIANS = MATH_PI / 180.0f;
// 1/sqrt(3): a unit vector has at least one component of this magnitude.
constexpr float MATH_INV_SQRT3 = 0.57735026f;

// -1 for negative values, +1 otherwise: zero counts as positive.
inline float Sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }

// The first argument wins a tie.
template <class T>
constexpr T Min(T a, T b)
{
    return a <= b ? a : b;
}
template <class T>
constexpr T Max(T a, T b)
{
    return a >= b ? a : b;
}

float Min3Values(float a, float b, float c);
float Max3Values(float a, float b, float c);

// True when both have the same Sign (zero has the sign of a positive number).
bool IsSameSignNotStrictly(float a, float b);

inline bool IsEqual(float a, float b, float epsilon) { return std::fabs(a - b) <= epsilon; }
inline bool IsInRange(float x, float low, float high) { return low <= x && x <= high; }
inline float Square(float x) { return x * x; }
inline float Cos(float angle) { return std::cos(angle); }
inline float Sin(float angle) { return std::sin(angle); }

// Real roots of a t^2 + b t + c = 0: returns how many (0, 1 or 2) and writes
// them to root0 (and root1). With a > 0, root0 is the larger of two roots.
inline int32_t SolveQuadratic(float a, float b, float c, float& root0, float& root1)
{
    if (a == 0.0f) {
        if (b != 0.0f) {
            root0 = -(c / b);
            return 1;
        }
        return 0;
    }
    const float d = b * b - 4.0f * a * c;
    if (d < 0.0f)
        return 0;
    const float k = 1.0f / (2.0f * a);
    if (d == 0.0f) {
        root0 = -b * k;
        return 1;
    }
    const float s = std::sqrt(d);
    root0 = (s - b) * k;
    root1 = (-b - s) * k;
    return 2;
}

} // namespace oxa
