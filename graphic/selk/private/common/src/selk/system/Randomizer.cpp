#include <selk/Randomizer.h>

namespace selk {

oxa::RandomUniform Randomizer::ms_rnd(0);

uint32_t Randomizer::Random(uint32_t lo, uint32_t hi)
{
    if (hi <= lo)
        return lo;
    const float low = static_cast<float>(lo);
    const float drawn = low + ms_rnd.Random() * (static_cast<float>(hi) - 0.001f - low);
    // Large bounds lose precision as floats: keep the result in the range.
    if (drawn <= low)
        return lo;
    if (drawn >= static_cast<float>(hi))
        return hi - 1;
    const auto value = static_cast<uint32_t>(drawn);
    return value < hi ? value : hi - 1;
}

} // namespace selk
