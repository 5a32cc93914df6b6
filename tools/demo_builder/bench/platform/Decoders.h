#pragma once

// The decoders a plain program of the node's files uses: libpng for the
// pictures, FFmpeg for the videos.

#include <cstddef>
#include <cstdint>
#include <string>

namespace demo_bench {

// Decodes the PNG picture at `bytes` (at most `size` of them) into RGBA;
// the decoded size in bytes, 0 when it is no readable PNG.
uint64_t DecodePng(const uint8_t* bytes, size_t size);

// Opens the video file, reads its every packet (the index a player builds)
// and decodes its first picture; the packets' bytes, 0 when it fails.
uint64_t IndexVideoAndDecodeFirstFrame(const std::string& path);

} // namespace demo_bench
