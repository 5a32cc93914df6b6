#pragma once

#include <cstdint>

// The engine's fixed-point time and ratio type: 16.16, 65536 is one.
using SndReal = int32_t;

constexpr SndReal SND_C_REAL_ONE = 65536;

// value × 65536 truncated toward zero, held at the largest or smallest 16.16
// value when it does not fit (NaN gives 0).
SndReal SND_fn_rRealFromFloat(float value);

// numerator ÷ denominator as a 16.16 value, truncated toward zero and held at
// the limits; 0 when the denominator is 0.
SndReal SND_fn_rRealFromRatio(int64_t numerator, int64_t denominator);
