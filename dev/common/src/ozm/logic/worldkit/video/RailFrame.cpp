#include <ozm_ai_worldkit/RailFrame.h>

#include <ozm_aisdk/Video.h>

#include <cmath>

namespace ai {

uint32_t RailPositionToFrame(uint32_t first, uint32_t last, float position)
{
    if (last < first)
        return 1;
    // NaN fails both tests and ends at 0.
    const float held = position >= 1.0f ? 1.0f : (position > 0.0f ? position : 0.0f);
    return VideoPositionToFrameNumber(first, last, held);
}

} // namespace ai
