/*
 * Makes fixed-point values from floats and from integer ratios, clamping to the type's limits and
 * giving 0 for NaN or a zero denominator.
 */
#include <sibbe/SndReal.h>

#include <cstdint>
#include <limits>

namespace {

constexpr float kLimit = 2147483648.0f; // 2^31, the first value past the range

SndReal Saturate(int64_t value)
{
    if (value > std::numeric_limits<SndReal>::max())
        return std::numeric_limits<SndReal>::max();
    if (value < std::numeric_limits<SndReal>::min())
        return std::numeric_limits<SndReal>::min();
    return static_cast<SndReal>(value);
}

} // namespace

SndReal SND_fn_rRealFromFloat(float value)
{
    const float scaled = value * static_cast<float>(SND_C_REAL_ONE);
    // Only NaN differs from itself.
    if (scaled != scaled)
        return 0;
    // The range is tested before the cast, because converting an out-of-range float to an integer
    // is undefined.
    if (scaled >= kLimit)
        return std::numeric_limits<SndReal>::max();
    if (scaled <= -kLimit)
        return std::numeric_limits<SndReal>::min();
    return static_cast<SndReal>(scaled);
}

SndReal SND_fn_rRealFromRatio(int64_t numerator, int64_t denominator)
{
    if (denominator == 0)
        return 0;
    // Operands beyond 2^47 would overflow the shift; nothing in the engine comes near.
    return Saturate(numerator * SND_C_REAL_ONE / denominator);
}
