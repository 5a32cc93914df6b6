#pragma once

#include <cstdint>

namespace ai {

// The frame of the video range [first, last] that a rail position shows:
// first + the rounded share of the range. The position is held to [0, 1]
// (NaN counts as 0). A range whose last frame lies below its first (a
// one-frame video, whose "last frame - 1" is 0, or a key frame 0) shows
// frame 1 rather than a frame far past the video's end.
uint32_t RailPositionToFrame(uint32_t first, uint32_t last, float position);

} // namespace ai
