#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <cstdint>
#include <span>

namespace ai {

// The frame of the video range [first, last] that a rail position shows:
// first + the rounded share of the range. The position is held to [0, 1]
// (NaN counts as 0). A range whose last frame lies below its first (a
// one-frame video, whose "last frame - 1" is 0, or a key frame 0) shows
// frame 1 rather than a frame far past the video's end.
uint32_t RailPositionToFrame(uint32_t first, uint32_t last, float position);

// The frame of the video that a rail position shows when the rail drags the
// video from one of its key frames toward the next: the range runs from key
// frame `index` to the frame before key frame index + 1, or, from the last
// key frame (and from an index past it), to the frame before the video's
// last. A key frame or last frame 0 ends the range at 0; no key frames at
// all show frame 1.
uint32_t RailPositionToKeyFrameSpan(const ResPtr& video, std::span<const uint32_t> keyFrames, uint32_t index,
                                    float position);

} // namespace ai
