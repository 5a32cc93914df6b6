#pragma once

#include <cstdint>
#include <limits>

namespace ai {

// A length in milliseconds as a logic timer's tick: its whole part. Lengths
// come from init files and draws between their bounds, so a length that is
// negative or no number gives 0 and one past the timer's range its longest,
// where a plain cast would be undefined.
inline uint32_t TimerTicks(double milliseconds)
{
    if (!(milliseconds > 0.0))
        return 0;
    constexpr double kLongest = static_cast<double>(std::numeric_limits<uint32_t>::max());
    return milliseconds >= kLongest ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(milliseconds);
}

} // namespace ai
