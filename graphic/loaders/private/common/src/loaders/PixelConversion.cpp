/*
 * Converts pixels between plain R, G, B, A bytes and the formats described by channel masks. Each
 * mask becomes a shift and a bit count; ToFormat packs the four channels into one number and
 * stores it, while FromFormat loads the number and unpacks it. CanWrite and CanEncodeFrom decide
 * which formats the two accept, and both return early for a refused one. The grey formats and the
 * format already in R, G, B, A order take shorter paths ahead of the mask arithmetic. No state is
 * kept between calls.
 */
#include "PixelConversion.h"

#include <bit>
#include <cstring>

namespace gfx_tools {

namespace {

// Position and width of one channel in a pixel value. Zero bits mean that the format lacks the
// channel: Pack then adds nothing and Unpack gives 0.
struct Channel {
    uint32_t shift = 0;
    uint32_t bits = 0;
};

// Relies on the mask being one unbroken run of bits: 0x7E0 gives shift 5 and 6 bits. The empty
// mask is handled apart, as counting its trailing zeros would give 64, an invalid shift.
Channel FromMask(uint64_t mask)
{
    if (mask == 0)
        return {};
    return {static_cast<uint32_t>(std::countr_zero(mask)), static_cast<uint32_t>(std::popcount(mask))};
}

// An 8-bit value placed in a channel of `bits` bits, rounded.
uint64_t Pack(uint32_t value, const Channel& channel)
{
    if (channel.bits == 0)
        return 0;
    // For 5 bits max is 31, so 128 becomes (3968 + 127) / 255 = 16, and 0 and 255 map exactly to 0
    // and 31.
    const uint64_t max = (uint64_t(1) << channel.bits) - 1;
    return ((value * max + 127) / 255) << channel.shift;
}

// A channel's value scaled to 8 bits, rounded.
uint8_t Unpack(uint64_t pixel, const Channel& channel)
{
    if (channel.bits == 0)
        return 0;
    // Full scale returns as 255 at any width, but narrow channels lose detail: the 5-bit 16 that
    // Pack makes of 128 comes back as (4080 + 15) / 31 = 132.
    const uint64_t max = (uint64_t(1) << channel.bits) - 1;
    const uint64_t value = (pixel >> channel.shift) & max;
    return static_cast<uint8_t>((value * 255 + max / 2) / max);
}

// Adding 128 before the shift rounds to nearest. Pure red gives (255 * 77 + 128) >> 8 = 77, and
// white stays 255 without overflowing the byte.
uint8_t Luminance(const uint8_t* rgba)
{
    // Weights that sum to 256, so grey stays exactly grey.
    return static_cast<uint8_t>((rgba[0] * 77u + rgba[1] * 150u + rgba[2] * 29u + 128u) >> 8);
}

// These one-byte formats have no red, green or blue mask in the catalogue, so callers must branch
// on this before using the mask code.
bool IsGreyPlane(EnumPixelFormat format) { return format == PIXELFORMAT_L_8 || format == PIXELFORMAT_A_8; }

// The format whose value, stored in the host's order, has R, G, B, A in
// that memory order: a straight copy serves it.
constexpr EnumPixelFormat kMemoryOrderRgba =
    std::endian::native == std::endian::little ? PIXELFORMAT_ABGR_8888 : PIXELFORMAT_UNKNOWN;

} // namespace

uint64_t PixelConversion::LoadValue(const uint8_t* in, uint32_t bytes, std::endian order)
{
    // Must start at zero, since the copy below fills only the low `bytes` bytes of the number.
    uint64_t value = 0;
    if (order == std::endian::little) {
        if constexpr (std::endian::native == std::endian::little) {
            // memcpy also serves pixels at unaligned addresses, such as those of 24-bit formats.
            // The bytes FF 00 10 load as 0x1000FF.
            std::memcpy(&value, in, bytes);
        } else {
            for (uint32_t i = bytes; i-- > 0;)
                value = (value << 8) | in[i];
        }
    } else {
        for (uint32_t i = 0; i < bytes; ++i)
            value = (value << 8) | in[i];
    }
    return value;
}

void PixelConversion::StoreValue(uint8_t* out, uint64_t value, uint32_t bytes, std::endian order)
{
    if (order == std::endian::little) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out, &value, bytes);
        } else {
            for (uint32_t i = 0; i < bytes; ++i)
                out[i] = static_cast<uint8_t>(value >> (8 * i));
        }
    } else {
        // Highest of the kept bytes first: 0x123456 in 3 bytes is written as 12 34 56. Bits above
        // `bytes` bytes are dropped in either order.
        for (uint32_t i = 0; i < bytes; ++i)
            out[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
    }
}

bool PixelConversion::CanWrite(EnumPixelFormat format)
{
    if (IsGreyPlane(format))
        return true;
    const PixelFormat* descriptor = PixelFormat::GetPixelFormat(format);
    // Blue may be absent, which lets GR_16_16 through; ToFormat then leaves blue out of the value.
    // Requiring red and green turns away the compressed, depth and bump formats, whose masks are
    // zero.
    if (!descriptor || !descriptor->redMask || !descriptor->greenMask || descriptor->paletteMask)
        return false;
    const uint32_t bits = descriptor->GetBitsPerPixel();
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool PixelConversion::CanEncodeFrom(EnumPixelFormat format)
{
    // Apart from the two grey ones, each format here must be 4 bytes a pixel, because FromFormat
    // steps through the source with that fixed size.
    switch (format) {
    case PIXELFORMAT_ARGB_8888:
    case PIXELFORMAT_XRGB_8888:
    case PIXELFORMAT_ABGR_8888:
    case PIXELFORMAT_XBGR_8888:
    case PIXELFORMAT_L_8:
    case PIXELFORMAT_A_8: return true;
    default: return false;
    }
}

bool PixelConversion::IsMemoryOrderRgba(EnumPixelFormat format)
{
    // On a big-endian host the constant is PIXELFORMAT_UNKNOWN; the second test keeps that value
    // itself from being reported as a match.
    return format == kMemoryOrderRgba && kMemoryOrderRgba != PIXELFORMAT_UNKNOWN;
}

bool PixelConversion::OpaqueByteLayout(EnumPixelFormat format, ByteLayout& layout)
{
    if (IsGreyPlane(format) || !CanWrite(format))
        return false;
    const PixelFormat& descriptor = *PixelFormat::GetPixelFormat(format);
    const uint32_t bytes = descriptor.GetBitsPerPixel() / 8;
    if (bytes != 3 && bytes != 4)
        return false;
    // The byte of memory a whole-byte channel lies in, as StoreValue puts
    // the value in the host's order; false for any other channel.
    const auto byteOf = [bytes](uint64_t mask, uint32_t& index) {
        const Channel channel = FromMask(mask);
        // Eight bits on a byte boundary, in one run. The 10-bit channels of ABGR_2_10_10_10 fail
        // the first test.
        if (channel.bits != 8 || channel.shift % 8 != 0 || (uint64_t(0xFF) << channel.shift) != mask)
            return false;
        const uint32_t significance = channel.shift / 8;
        // For RGB_888 red has shift 16, hence significance 2: byte 2 on a little-endian host, byte
        // 3 - 1 - 2 = 0 on a big-endian one.
        index = std::endian::native == std::endian::little ? significance : bytes - 1 - significance;
        return true;
    };
    // Filled apart from `layout`, so the caller's value changes only when all three channels
    // qualify.
    ByteLayout found;
    found.bytes = bytes;
    if (!byteOf(descriptor.redMask, found.red) || !byteOf(descriptor.greenMask, found.green) ||
        !byteOf(descriptor.blueMask, found.blue))
        return false;
    layout = found;
    return true;
}

void PixelConversion::ToFormat(const uint8_t* rgba, uint32_t sourcePitch, uint32_t width, uint32_t height,
                               EnumPixelFormat format, void* destination, uint32_t pitch)
{
    if (!CanWrite(format) || !destination)
        return;
    auto* out = static_cast<uint8_t*>(destination);
    if (IsGreyPlane(format)) {
        for (uint32_t y = 0; y < height; ++y) {
            const uint8_t* in = rgba + size_t(y) * sourcePitch;
            uint8_t* row = out + size_t(y) * pitch;
            for (uint32_t x = 0; x < width; ++x)
                row[x] = Luminance(in + x * 4);
        }
        return;
    }
    // On a big-endian host this never matches, as CanWrite has already refused
    // PIXELFORMAT_UNKNOWN.
    if (format == kMemoryOrderRgba) {
        for (uint32_t y = 0; y < height; ++y)
            std::memcpy(out + size_t(y) * pitch, rgba + size_t(y) * sourcePitch, size_t(width) * 4);
        return;
    }
    const PixelFormat& descriptor = *PixelFormat::GetPixelFormat(format);
    const Channel red = FromMask(descriptor.redMask), green = FromMask(descriptor.greenMask),
                  blue = FromMask(descriptor.blueMask), alpha = FromMask(descriptor.alphaMask);
    const uint32_t bytes = descriptor.GetBitsPerPixel() / 8;
    // Bits no channel covers (the X of XRGB) are written set, as an opaque
    // alpha would be.
    const uint64_t used = descriptor.redMask | descriptor.greenMask | descriptor.blueMask | descriptor.alphaMask;
    // Shifting by 64 would be undefined, hence the separate case for 8 bytes. XRGB_1555 has all =
    // 0xFFFF and used = 0x7FFF, leaving spare = 0x8000.
    const uint64_t all = bytes == 8 ? ~uint64_t(0) : (uint64_t(1) << (bytes * 8)) - 1;
    const uint64_t spare = all & ~used;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* in = rgba + size_t(y) * sourcePitch;
        uint8_t* row = out + size_t(y) * pitch;
        for (uint32_t x = 0; x < width; ++x, in += 4) {
            // The pixel 255, 128, 0 in RGB_565 packs to 0xF800 | 0x400 | 0 = 0xFC00; green is 32
            // of 63, shifted by 5.
            const uint64_t value =
                Pack(in[0], red) | Pack(in[1], green) | Pack(in[2], blue) | Pack(in[3], alpha) | spare;
            PixelConversion::StoreValue(row + size_t(x) * bytes, value, bytes);
        }
    }
}

// `out` has no pitch of its own: it must hold width * height * 4 bytes, or width * height for L_8
// and A_8.
uint32_t PixelConversion::FromFormat(const void* source, uint32_t pitch, uint32_t width, uint32_t height,
                                     EnumPixelFormat format, uint8_t* out)
{
    if (!CanEncodeFrom(format) || !source)
        return 0;
    const auto* in = static_cast<const uint8_t*>(source);
    if (IsGreyPlane(format)) {
        for (uint32_t y = 0; y < height; ++y)
            std::memcpy(out + size_t(y) * width, in + size_t(y) * pitch, width);
        return 1;
    }
    const PixelFormat& descriptor = *PixelFormat::GetPixelFormat(format);
    const Channel red = FromMask(descriptor.redMask), green = FromMask(descriptor.greenMask),
                  blue = FromMask(descriptor.blueMask), alpha = FromMask(descriptor.alphaMask);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = in + size_t(y) * pitch;
        for (uint32_t x = 0; x < width; ++x, out += 4) {
            const uint64_t value = PixelConversion::LoadValue(row + size_t(x) * 4, 4);
            out[0] = Unpack(value, red);
            out[1] = Unpack(value, green);
            out[2] = Unpack(value, blue);
            // Without an alpha mask Unpack would give 0, fully transparent, so XRGB_8888 and
            // XBGR_8888 are made opaque here.
            out[3] = alpha.bits ? Unpack(value, alpha) : 255;
        }
    }
    return 4;
}

} // namespace gfx_tools
