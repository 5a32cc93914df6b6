/*
 * Describes an image's size, pixel format and level sizes, fitted to the global Configuration. Set
 * starts from a cleared object, replaces an unknown format with a default one and passes the size
 * through the policy. Once a value has been changed, the adjusted flag makes level sizes come from
 * the stored dimensions instead of from the caller.
 */
#include <loaders/ImageInfo.h>

#include <loaders/Configuration.h>

#include <algorithm>
#include <cstring>

namespace gfx_tools {

namespace {

// The power-of-two rule: a power of two stays, anything else goes to the
// next power up, or the one below it when rounding down.
uint32_t ToPowerOfTwo(uint32_t value, bool roundUp)
{
    // Held in 64 bits so that a value above 2^31 can reach 2^32 instead of wrapping to 0 and
    // looping forever. 100 gives 128 when rounding up and 64 when rounding down; 0 gives 1 or 0.
    uint64_t power = 1;
    while (power < value)
        power *= 2;
    if (power == value)
        return value;
    return static_cast<uint32_t>(roundUp ? std::min<uint64_t>(power, UINT32_MAX) : power / 2);
}

uint16_t Dimension(uint32_t value) { return static_cast<uint16_t>(std::min<uint32_t>(value, UINT16_MAX)); }

} // namespace

ImageInfo::ImageInfo() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

void ImageInfo::Set(uint32_t newWidth, uint32_t newHeight, uint32_t newDepth, EnumPixelFormat format,
                    FormatHint hint)
{
    *this = ImageInfo();
    if (PixelFormat::GetPixelFormat(format)) {
        pixelFormat = format;
    } else {
        pixelFormat = PIXELFORMAT_ARGB_8888;
        adjusted = 1;
    }
    // Taken after the fallback, so it holds the replacement when the requested format was unknown.
    requestedPixelFormat = pixelFormat;
    SetSize(newWidth, newHeight, newDepth);
    formatHint = hint;
}

void ImageInfo::SetSize(uint32_t newWidth, uint32_t newHeight, uint32_t newDepth)
{
    const Configuration& policy = Configuration::Get();
    uint32_t w = newWidth;
    uint32_t h = newHeight;
    uint32_t d = newDepth;
    fileWidth = static_cast<uint16_t>(newWidth);
    fileHeight = static_cast<uint16_t>(newHeight);

    // The order matters: powers of two, then the square, then the limits, which have the last
    // word. Rounding up, 300 x 200 becomes 512 x 256 and then 512 x 512.
    if (policy.powerOfTwoOnly) {
        w = ToPowerOfTwo(w, policy.roundUp);
        h = ToPowerOfTwo(h, policy.roundUp);
        d = ToPowerOfTwo(d, policy.roundUp);
    }
    if (policy.squareOnly && w != h)
        w = h = policy.roundUp ? std::max(w, h) : std::min(w, h);
    // std::clamp needs a lower bound no greater than the upper one, so a maximum below the minimum
    // is raised to it.
    w = std::clamp(w, policy.minWidth, std::max(policy.minWidth, policy.maxWidth));
    h = std::clamp(h, policy.minHeight, std::max(policy.minHeight, policy.maxHeight));
    d = std::clamp(d, policy.minDepth, std::max(policy.minDepth, policy.maxDepth));

    // The fields are 16 bits wide: a size they cannot hold is cut to fit
    // and counts as a change.
    width = Dimension(w);
    height = Dimension(h);
    depth = Dimension(d);
    if (width != newWidth || height != newHeight || depth != newDepth)
        adjusted = 1;
    // Level sizes given earlier no longer match the new dimensions and are worked out again; a 0
    // means the level was not set and stays so.
    if (adjusted) {
        for (uint32_t level = 0; level < kMaxLevels; ++level) {
            if (levelSizes[level] != 0)
                SetLevelSize(level, levelSizes[level]);
        }
    }
}

void ImageInfo::SetLevelSize(uint32_t level, uint32_t bytes)
{
    if (level >= kMaxLevels)
        return;
    // Without an adjustment the caller's count is stored as given, and 0 clears a level in either
    // case. Otherwise the count only says that the level exists.
    if (!adjusted || bytes == 0) {
        levelSizes[level] = bytes;
        return;
    }
    const uint32_t shift = std::min<uint32_t>(level, 31);
    // Each level halves the sides but never goes below 1: 256 x 64 x 1 at level 7 is 2 x 1 x 1,
    // which takes 8 bytes at 32 bits per pixel.
    const uint64_t w = std::max<uint32_t>(1, static_cast<uint32_t>(width) >> shift);
    const uint64_t h = std::max<uint32_t>(1, static_cast<uint32_t>(height) >> shift);
    const uint64_t d = std::max<uint32_t>(1, static_cast<uint32_t>(depth) >> shift);
    const PixelFormat* format = PixelFormat::GetPixelFormat(pixelFormat);
    const uint64_t bits = format ? format->GetBitsPerPixel() : 0;
    levelSizes[level] = static_cast<uint32_t>(d * bits * h * w / 8);
}

void ImageInfo::SetLevelCount(uint32_t count) { levelCount = static_cast<uint16_t>(std::min(count, kMaxLevels)); }

} // namespace gfx_tools
