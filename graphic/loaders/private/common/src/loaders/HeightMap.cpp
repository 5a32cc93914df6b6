/*
 * Turns a picture of heights into per-pixel slopes, either as a normal map or as a two-channel
 * DuDv map. Both converters first read the whole source into floats from 0 to 1, then take
 * differences between neighbouring heights and pack them into the destination row by row.
 * Neighbours beyond an edge repeat the edge pixel. A null pointer, an empty size or an unsupported
 * format leaves the destination untouched.
 */
#include <loaders/HeightMap.h>

#include "PixelConversion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace gfx_tools {

namespace {

// The heights of a source as 0 to 1, row by row; empty for a source whose
// first channel cannot be found.
std::vector<float> Heights(uint32_t width, uint32_t height, const uint8_t* source, EnumPixelFormat format,
                           uint32_t pitch)
{
    const PixelFormat* descriptor = PixelFormat::GetPixelFormat(format);
    if (!source || !descriptor || width == 0 || height == 0)
        return {};
    const uint32_t bytes = descriptor->GetBitsPerPixel() / 8;
    uint64_t mask = 0;
    // These two formats count as one whole byte of height. Others need a red mask and pixels of
    // one to four whole bytes.
    if (format == PIXELFORMAT_L_8 || format == PIXELFORMAT_A_8)
        mask = 0xFF;
    else if (descriptor->redMask && bytes >= 1 && bytes <= 4 && descriptor->GetBitsPerPixel() % 8 == 0)
        mask = descriptor->redMask;
    if (!mask)
        return {};
    const uint32_t shift = static_cast<uint32_t>(std::countr_zero(mask));
    // With a mask of 0xFF00 the shift is 8 and max is 255, so a stored 0x8000 reads as 128 / 255,
    // about 0.502.
    const double max = static_cast<double>(mask >> shift);
    std::vector<float> heights(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = source + size_t(y) * pitch;
        for (uint32_t x = 0; x < width; ++x) {
            const uint64_t value = PixelConversion::LoadValue(row + size_t(x) * bytes, bytes);
            heights[size_t(y) * width + x] = static_cast<float>(((value & mask) >> shift) / max);
        }
    }
    return heights;
}

// Scales a 0 to 1 value to the width of the mask and moves it into place: 0.5 with mask 0xFF00
// gives lround(127.5) = 128, stored as 0x8000. A zero mask gives 0, so a format without alpha gets
// no height bits.
uint64_t Pack(float unit, uint64_t mask)
{
    if (!mask)
        return 0;
    const uint32_t shift = static_cast<uint32_t>(std::countr_zero(mask));
    const uint64_t max = mask >> shift;
    const float clamped = std::clamp(unit, 0.0f, 1.0f);
    return (static_cast<uint64_t>(std::lround(clamped * static_cast<float>(max))) << shift) & mask;
}

// The result stays within -127 to 127, so -128 never occurs; 0.5 becomes lround(63.5) = 64.
int8_t SignedByte(float offset) { return static_cast<int8_t>(std::lround(std::clamp(offset, -1.0f, 1.0f) * 127.0f)); }

} // namespace

void ConvertHeightMapIntoNormalMap(uint32_t width, uint32_t height, const uint8_t* source,
                                   EnumPixelFormat sourceFormat, uint32_t sourcePitch, uint8_t* destination,
                                   EnumPixelFormat destinationFormat, uint32_t destinationPitch, float scale)
{
    const PixelFormat* out = PixelFormat::GetPixelFormat(destinationFormat);
    if (!destination || !out || out->GetBitsPerPixel() != 32 || !out->redMask || !out->greenMask || !out->blueMask)
        return;
    const std::vector<float> heights = Heights(width, height, source, sourceFormat, sourcePitch);
    if (heights.empty())
        return;
    // Signed coordinates let x - 1 reach -1 at the left edge and be clamped to 0; an unsigned one
    // would wrap round and pick the far edge.
    auto at = [&](int64_t x, int64_t y) {
        x = std::clamp<int64_t>(x, 0, width - 1);
        y = std::clamp<int64_t>(y, 0, height - 1);
        return heights[size_t(y) * width + size_t(x)];
    };
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = destination + size_t(y) * destinationPitch;
        for (uint32_t x = 0; x < width; ++x) {
            // Half the difference of the two neighbours, which lie two pixels apart. At an edge
            // one of them is the pixel itself.
            const float dx = (at(x + 1, y) - at(int64_t(x) - 1, y)) * 0.5f;
            const float dy = (at(x, y + 1) - at(x, int64_t(y) - 1)) * 0.5f;
            // An nz of 1 keeps the length above zero, so the divisions hold on flat ground too. A
            // flat spot gives (0, 0, 1), stored as 128, 128, 255 in 8-bit channels.
            float nx = -scale * dx, ny = -scale * dy, nz = 1.0f;
            const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= length;
            ny /= length;
            nz /= length;
            const uint64_t value = Pack((nx + 1) * 0.5f, out->redMask) | Pack((ny + 1) * 0.5f, out->greenMask) |
                                   Pack((nz + 1) * 0.5f, out->blueMask) | Pack(at(x, y), out->alphaMask);
            PixelConversion::StoreValue(row + size_t(x) * 4, value, 4);
        }
    }
}

void ConvertHeightMapIntoDuDvBumpMap(uint32_t width, uint32_t height, const uint8_t* source,
                                     EnumPixelFormat sourceFormat, uint32_t sourcePitch, uint8_t* destination,
                                     EnumPixelFormat destinationFormat, uint32_t destinationPitch)
{
    uint32_t bytes = 0;
    switch (destinationFormat) {
    case PIXELFORMAT_VU_88: bytes = 2; break;
    case PIXELFORMAT_XLVU_8888:
    case PIXELFORMAT_QWVU_8888: bytes = 4; break;
    default: return;
    }
    const std::vector<float> heights = Heights(width, height, source, sourceFormat, sourcePitch);
    if (!destination || heights.empty())
        return;
    // Only x + 1 and y + 1 are asked for, so an upper limit is enough. The last column gets a du
    // of 0 and the last row a dv of 0.
    auto at = [&](uint32_t x, uint32_t y) {
        return heights[size_t(std::min(y, height - 1)) * width + std::min(x, width - 1)];
    };
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = destination + size_t(y) * destinationPitch;
        for (uint32_t x = 0; x < width; ++x) {
            // U in the low byte of the value, V in the next; the rest clear.
            const auto du = static_cast<uint8_t>(SignedByte(at(x + 1, y) - at(x, y)));
            // The cast to uint8_t keeps a negative offset inside its own byte: -1 becomes 0xFF and
            // lands as 0xFF00, with no sign bits spilling higher.
            const auto dv = static_cast<uint8_t>(SignedByte(at(x, y + 1) - at(x, y)));
            PixelConversion::StoreValue(row + size_t(x) * bytes, du | uint64_t(dv) << 8, bytes);
        }
    }
}

} // namespace gfx_tools
