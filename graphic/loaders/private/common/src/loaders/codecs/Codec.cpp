/*
 * Routes header reads, decoding and encoding to the function for the file's format and holds the
 * checks common to all of them. Decode goes through ReadHeader first, so the size limits apply to
 * both.
 */
#include "Codec.h"

namespace gfx_tools::codecs {

bool ReadHeader(FileFormat format, const uint8_t* data, size_t size, Header& header)
{
    if (!data || size == 0)
        return false;
    bool read = false;
    switch (format) {
    case FileFormat::PNG: read = ReadPngHeader(data, size, header); break;
    case FileFormat::JPEG: read = ReadJpegHeader(data, size, header); break;
    case FileFormat::BMP: read = ReadBmpHeader(data, size, header); break;
    case FileFormat::TGA: read = ReadTgaHeader(data, size, header); break;
    }
    // Both sides must be 1 to kMaxSide, whatever the format's own reader accepted.
    return read && header.width != 0 && header.height != 0 && header.width <= kMaxSide &&
           header.height <= kMaxSide;
}

bool Decode(FileFormat format, const uint8_t* data, size_t size, Pixels& pixels)
{
    // The header check first: it refuses oversized images before a decoder
    // asks for their memory.
    Header header;
    if (!ReadHeader(format, data, size, header))
        return false;
    bool decoded = false;
    switch (format) {
    case FileFormat::PNG: decoded = DecodePng(data, size, pixels); break;
    case FileFormat::JPEG: decoded = DecodeJpeg(data, size, pixels); break;
    case FileFormat::BMP:
    case FileFormat::TGA: decoded = DecodeStb(data, size, pixels); break;
    }
    // Callers may index rgba by width and height, so success also requires exactly 4 bytes a
    // pixel: 2 by 3 pixels need 24.
    return decoded && pixels.rgba.size() == size_t(pixels.width) * pixels.height * 4;
}

bool Encode(FileFormat format, const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t channels,
            uint32_t quality, std::vector<uint8_t>& out)
{
    // Cleared before the checks, so refused arguments leave no earlier result behind.
    out.clear();
    if (!pixels || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        (channels != 1 && channels != 4))
        return false;
    switch (format) {
    case FileFormat::PNG: return EncodePng(pixels, width, height, channels, out);
    case FileFormat::JPEG: return EncodeJpeg(pixels, width, height, channels, quality, out);
    case FileFormat::BMP:
    case FileFormat::TGA: return EncodeStb(format, pixels, width, height, channels, out);
    }
    // Reached only for a format value outside the four cases.
    return false;
}

} // namespace gfx_tools::codecs
