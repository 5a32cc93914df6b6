// Arbitrary height maps through the bump-map converters (normal maps and
// du/dv maps), every pair of source and destination formats, into exactly
// sized buffers: the sanitizers catch any read or write past them.
//
// Input: bytes 0 and 1 are the width and height (1 to 64), bytes 2 and 3
// the source and destination formats (indices into the format catalogue),
// byte 4 the extra bytes at the end of each row (0 to 3, bits 0-1), the
// converter (bit 2) and the normal map's scale (bits 3-7); the rest is the
// source pixels, which must fill the source.

#include <loaders/HeightMap.h>
#include <loaders/PixelFormat.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Bytes of a row of `width` pixels of the format, with `padding` bytes after.
uint32_t Pitch(gfx_tools::EnumPixelFormat format, uint32_t width, uint32_t padding)
{
    const gfx_tools::PixelFormat* descriptor = gfx_tools::PixelFormat::GetPixelFormat(format);
    const uint32_t bits = descriptor ? descriptor->GetBitsPerPixel() : 0;
    return (width * bits + 7) / 8 + padding;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace gfx_tools;
    if (size < 5)
        return 0;
    const uint32_t width = 1 + data[0] % 64;
    const uint32_t height = 1 + data[1] % 64;
    const auto sourceFormat = static_cast<EnumPixelFormat>(data[2] % PIXELFORMAT_COUNT);
    const auto destinationFormat = static_cast<EnumPixelFormat>(data[3] % PIXELFORMAT_COUNT);
    const uint32_t padding = data[4] & 3;
    const uint32_t sourcePitch = Pitch(sourceFormat, width, padding);
    const uint32_t destinationPitch = Pitch(destinationFormat, width, padding);
    if (size - 5 < size_t(sourcePitch) * height)
        return 0;
    const std::vector<uint8_t> source(data + 5, data + 5 + size_t(sourcePitch) * height);
    std::vector<uint8_t> destination(size_t(destinationPitch) * height);
    if (data[4] & 4) {
        ConvertHeightMapIntoDuDvBumpMap(width, height, source.data(), sourceFormat, sourcePitch, destination.data(),
                                        destinationFormat, destinationPitch);
    } else {
        const float scale = static_cast<float>(data[4] >> 3) - 8.0f;
        ConvertHeightMapIntoNormalMap(width, height, source.data(), sourceFormat, sourcePitch, destination.data(),
                                      destinationFormat, destinationPitch, scale);
    }
    return 0;
}
