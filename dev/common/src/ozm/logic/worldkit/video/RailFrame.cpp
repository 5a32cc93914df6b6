/*
 * Maps a rail position from 0 to 1 to a video frame. The key-frame form only works out the bounds
 * of one span and leaves clamping and reversed ranges to the plain form.
 */
#include <ozm_ai_worldkit/RailFrame.h>

#include <ozm_aisdk/Video.h>

#include <algorithm>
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

uint32_t RailPositionToKeyFrameSpan(const ResPtr& video, std::span<const uint32_t> keyFrames, uint32_t index,
                                    float position)
{
    if (keyFrames.empty())
        return RailPositionToFrame(1, 0, position);
    // An index past the end takes the last key. The empty case had to leave earlier, since size()
    // - 1 would wrap.
    const size_t key = std::min<size_t>(index, keyFrames.size() - 1);
    const uint32_t first = keyFrames[key];
    uint32_t last = 0;
    if (key + 1 < keyFrames.size()) {
        // With keys 1, 4 and 8, index 1 covers 4 to 7. The test for 0 avoids an unsigned wrap.
        last = keyFrames[key + 1] > 0 ? keyFrames[key + 1] - 1 : 0;
    } else {
        const uint32_t videoLast = VideoGetLastFrame(video);
        last = videoLast > 0 ? videoLast - 1 : 0;
    }
    return RailPositionToFrame(first, last, position);
}

} // namespace ai
