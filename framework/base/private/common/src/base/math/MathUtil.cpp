/*
 * Defines the raw bit patterns of the float NaN and infinity constants, and builds the three-value
 * minimum and maximum by nesting the two-value helpers.
 */
#include <base/MathUtil.h>

namespace oxa {

const MATH_IEEE MATH_F32_QNAN = {0xFFFFFFFFu};
const MATH_IEEE MATH_F32_SNAN = {0xFFBFFFFFu};
const MATH_IEEE MATH_F32_POSITIVE_INFINITE = {0x7F800000u};
const MATH_IEEE MATH_F32_NEGATIVE_INFINITE = {0xFF800000u};

float Min3Values(float a, float b, float c) { return Min(Min(a, b), c); }

float Max3Values(float a, float b, float c) { return Max(Max(a, b), c); }

bool IsSameSignNotStrictly(float a, float b) { return Sign(a) == Sign(b); }

} // namespace oxa
