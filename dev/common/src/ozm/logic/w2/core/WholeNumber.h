#pragma once

#include <cstdint>
#include <limits>

namespace ai::w2 {

// The whole part of a value that counts something (milliseconds, frames a
// second): below 0 or NaN gives 0, beyond 32 bits their largest value, so
// that no value read from a node's data converts out of range.
inline uint32_t WholeOf(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

} // namespace ai::w2
