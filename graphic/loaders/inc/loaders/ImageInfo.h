#pragma once

#include <loaders/PixelFormat.h>

#include <cstdint>

namespace gfx_tools {

// A caller's hint kept with an image. Its two lowest bits choose how 8-bit
// sources decode (see Source8Bit).
union FormatHint {
    enum Source8Bit : uint32_t { SOURCE8BIT_COLOR = 0, SOURCE8BIT_ALPHA = 1, SOURCE8BIT_LUMINANCE = 2 };

    uint32_t m_value;

    Source8Bit GetSource8Bit() const { return static_cast<Source8Bit>(m_value & 3u); }
};
static_assert(sizeof(FormatHint) == 4);

// The description of one image that loaders fill and texture code reads,
// after the current size policy (Configuration).
class ImageInfo {
public:
    static constexpr uint32_t kMaxLevels = 15;

    uint32_t levelSizes[kMaxLevels];
    uint16_t width;
    uint16_t height;
    uint16_t fileWidth;
    uint16_t fileHeight;
    uint16_t depth;
    uint16_t levelCount;
    EnumPixelFormat pixelFormat;
    EnumPixelFormat requestedPixelFormat;
    FormatHint formatHint;
    // Set when the policy changed a dimension or the format was replaced.
    uint32_t adjusted;

    ImageInfo();

    // Starts the description over: an unknown or invalid format becomes
    // PIXELFORMAT_ARGB_8888 (and flags the description adjusted), then the
    // size goes through the policy.
    void Set(uint32_t width, uint32_t height, uint32_t depth, EnumPixelFormat format, FormatHint hint);
    // Applies the size policy; once adjusted, the level sizes already given
    // are recomputed from the adjusted dimensions.
    void SetSize(uint32_t width, uint32_t height, uint32_t depth);
    // Stores a level's byte count, computed from the adjusted dimensions when
    // the description is adjusted. Levels past the last are ignored.
    void SetLevelSize(uint32_t level, uint32_t bytes);
    // At most kMaxLevels.
    void SetLevelCount(uint32_t count);
};

} // namespace gfx_tools
