#pragma once

#include <loaders/PixelFormat.h>

#include <bit>
#include <cstdint>

namespace gfx_tools {

// Converts between 8-bit R, G, B, A bytes (in that memory order) and pixel
// values of a format. Pixels are handled by value through the format's masks
// and stored in the host's byte order, so the same code serves every
// layout whose channels are masks.
class PixelConversion {
public:
    // Where the colour of an opaque pixel lies in a format whose red, green
    // and blue are whole bytes: the pixel's size (3 or 4 bytes) and the byte
    // holding each channel. A fourth byte holds alpha or unused bits, which
    // ToFormat writes as 255 for an opaque pixel either way; a decoder that
    // writes these bytes itself writes what ToFormat would.
    struct ByteLayout {
        uint32_t bytes = 0;
        uint32_t red = 0;
        uint32_t green = 0;
        uint32_t blue = 0;
    };
    // False for a format whose channels are not whole bytes (or L_8, A_8).
    static bool OpaqueByteLayout(EnumPixelFormat format, ByteLayout& layout);

    // True when `format` holds R, G, B, A in that memory order: ToFormat
    // copies the bytes as they are.
    static bool IsMemoryOrderRgba(EnumPixelFormat format);

    // True when ToFormat can write `format`: formats whose colour channels are
    // masks (alpha optional) of 8 to 32 bits, and L_8 and A_8.
    static bool CanWrite(EnumPixelFormat format);
    // True when FromFormat can read `format` for encoding: the 32-bit formats
    // of 8-bit channels and L_8, A_8.
    static bool CanEncodeFrom(EnumPixelFormat format);

    // Writes `width` × `height` RGBA pixels (rows `sourcePitch` bytes apart)
    // as `format` pixels at `destination`, rows `pitch` bytes apart. L_8 and
    // A_8 both take the grey levels (the luminance, 0 as black), whatever
    // alpha the pixels carry: an 8-bit grey result is what the image looks
    // like. Does nothing for a format CanWrite refuses.
    static void ToFormat(const uint8_t* rgba, uint32_t sourcePitch, uint32_t width, uint32_t height,
                         EnumPixelFormat format, void* destination, uint32_t pitch);
    // Reads `format` pixels into tightly packed output: 4 bytes R, G, B, A a
    // pixel, or for L_8 and A_8 one byte. Returns the bytes a pixel of the
    // output has (4 or 1), 0 for a format CanEncodeFrom refuses.
    static uint32_t FromFormat(const void* source, uint32_t pitch, uint32_t width, uint32_t height,
                               EnumPixelFormat format, uint8_t* out);

    // The value of a pixel of `bytes` bytes (1 to 8) as it lies in memory in
    // `order`, the host's unless a test asks for the other, and back: every
    // reader and writer of pixels by value goes through these.
    static uint64_t LoadValue(const uint8_t* in, uint32_t bytes, std::endian order = std::endian::native);
    static void StoreValue(uint8_t* out, uint64_t value, uint32_t bytes, std::endian order = std::endian::native);
};

} // namespace gfx_tools
