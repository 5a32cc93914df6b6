#pragma once

// The builder's video writer: frames of 0xAARRGGBB pixels encoded as
// Motion-JPEG in an AVI file, one key frame each, which the engine's video
// decoder reads frame for frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace demo {

struct VideoShape {
    uint32_t width = 0;  // even
    uint32_t height = 0; // even
    uint32_t framesPerSecond = 25;
    uint32_t frames = 0;
};

// Paints frame `frame` (from 0) into `pixels` (width × height, row by row
// from the top).
using PaintFrame = std::function<void(uint32_t frame, std::vector<uint32_t>& pixels)>;

// Writes the video; throws std::runtime_error naming the file when the
// encoder or the file refuses.
void EncodeVideo(const std::filesystem::path& file, const VideoShape& shape, const PaintFrame& paint);

} // namespace demo
