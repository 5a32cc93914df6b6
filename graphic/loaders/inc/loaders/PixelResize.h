#pragma once

#include <cstdint>

namespace gfx_tools {

// Scales a picture to another size with a filtered resample: `channels`
// bytes a pixel (1 to 4), rows `sourcePitch` bytes apart in the source and
// `destinationPitch` apart in the destination. Every channel is filtered
// alike; nothing is written when a side is 0.
void ResizePixels(const uint8_t* source, uint32_t width, uint32_t height, uint32_t sourcePitch,
                  uint8_t* destination, uint32_t destinationWidth, uint32_t destinationHeight,
                  uint32_t destinationPitch, uint32_t channels);

} // namespace gfx_tools
