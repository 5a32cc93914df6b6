#include "ByteView.h"
#include "Codec.h"

#include <loaders/PixelResize.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace gfx_tools::codecs {

namespace {

void AppendToVector(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// A BMP's information header sizes stb reads: the old OS/2 one and the
// Windows ones.
bool KnownBmpInfoSize(uint32_t size)
{
    return size == 12 || size == 40 || size == 56 || size == 108 || size == 124;
}

// Walks the run-length packets that cover `pixelCount` pixels of
// `pixelBytes` bytes from `offset`: false when they pass the end of the
// bytes. A packet is one byte of count (and the run flag), then one pixel for
// a run or `count` pixels for a raw packet; the decoder takes from the last
// packet only the pixels the image still needs.
bool RunLengthPixelsFit(const ByteView& bytes, uint64_t offset, uint64_t pixelCount, uint64_t pixelBytes)
{
    for (uint64_t covered = 0; covered < pixelCount;) {
        uint32_t packet = 0;
        if (!bytes.U8(offset, packet))
            return false;
        const uint64_t count = std::min<uint64_t>((packet & 127u) + 1, pixelCount - covered);
        offset += 1 + ((packet & 128u) ? pixelBytes : count * pixelBytes);
        covered += count;
    }
    return offset <= bytes.GetSize();
}

} // namespace

// Everything comes from the file's own header fields, read within the bytes:
// stb reads past the end of a buffer as zeros, so a header cut short or
// pixel data that stop early would decode into invented pixels, and a tiny
// file claiming a huge image would make it allocate and walk all of it.
// stb is asked only whether it can read the rest (compression, masks).
bool ReadBmpHeader(const uint8_t* data, size_t size, Header& header)
{
    const ByteView bytes(data, size);
    uint32_t b = 0, m = 0, pixelOffset = 0, infoSize = 0;
    if (!bytes.U8(0, b) || !bytes.U8(1, m) || b != 'B' || m != 'M' || !bytes.U32(10, pixelOffset) ||
        !bytes.U32(14, infoSize) || !KnownBmpInfoSize(infoSize))
        return false;
    uint32_t rawWidth = 0, rawHeight = 0, bits = 0, compression = 0;
    if (infoSize == 12) {
        if (!bytes.U16(18, rawWidth) || !bytes.U16(20, rawHeight) || !bytes.U16(24, bits))
            return false;
    } else if (!bytes.U32(18, rawWidth) || !bytes.U32(22, rawHeight) || !bytes.U16(28, bits) ||
               !bytes.U32(30, compression)) {
        return false;
    }
    // The colour masks of a bit-field file follow the shorter Windows headers.
    const uint64_t masks = compression == 3 && (infoSize == 40 || infoSize == 56) ? 12 : 0;
    const uint64_t headerEnd = 14 + uint64_t(infoSize) + masks;
    if (!bytes.Holds(0, headerEnd) || pixelOffset < headerEnd)
        return false;
    // The Windows headers' sizes are signed: a negative height is an image
    // stored top row first.
    const int64_t width = infoSize == 12 ? int64_t(rawWidth) : int64_t(int32_t(rawWidth));
    int64_t height = infoSize == 12 ? int64_t(rawHeight) : int64_t(int32_t(rawHeight));
    if (height < 0)
        height = -height;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    switch (bits) {
    case 32: header.depth = SourceDepth::Color32; break;
    case 24: header.depth = SourceDepth::Color24; break;
    case 16: header.depth = SourceDepth::Color16; break;
    case 1:
    case 4:
    case 8: header.depth = SourceDepth::Indexed; break;
    default: return false; // no other depth decodes
    }
    // Rows are padded to four bytes; the last row needs only its pixels.
    const uint64_t rowBytes = (uint64_t(width) * bits + 7) / 8;
    const uint64_t stride = (rowBytes + 3) & ~uint64_t(3);
    if (!bytes.Holds(pixelOffset, stride * uint64_t(height - 1) + rowBytes))
        return false;
    int stbWidth = 0, stbHeight = 0, components = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &stbWidth, &stbHeight, &components))
        return false;
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    return true;
}

bool ReadTgaHeader(const uint8_t* data, size_t size, Header& header)
{
    const ByteView bytes(data, size);
    uint32_t type = 0, bits = 0;
    if (!bytes.U8(2, type) || !bytes.U8(16, bits))
        return false;
    int width = 0, height = 0, components = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &components))
        return false;
    // The decoder allocates the whole image before it reads a pixel, and
    // reads past the end of the bytes as zeros: refuse a file that does not
    // hold all its pixels, raw or run-length coded.
    uint32_t idLength = 0, mapLength = 0, mapBits = 0;
    if (!bytes.U8(0, idLength) || !bytes.U16(5, mapLength) || !bytes.U8(7, mapBits) || width <= 0 || height <= 0 ||
        uint32_t(width) > kMaxSide || uint32_t(height) > kMaxSide)
        return false;
    const uint64_t pixelBytes = (bits + 7u) / 8u;
    const uint64_t pixelCount = uint64_t(uint32_t(width)) * uint32_t(height);
    const uint64_t mapData = (type & ~8u) == 1 ? uint64_t(mapLength) * ((mapBits + 7u) / 8u) : 0;
    const uint64_t pixelStart = 18u + idLength + mapData;
    if ((type & 8u) ? !RunLengthPixelsFit(bytes, pixelStart, pixelCount, pixelBytes)
                    : !bytes.Holds(pixelStart, pixelCount * pixelBytes))
        return false;
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    switch (type & ~8u) { // bit 3 marks run-length coding
    case 1: header.depth = SourceDepth::Indexed; break;
    case 3: header.depth = bits == 8 ? SourceDepth::Grey : SourceDepth::Unknown; break;
    case 2:
        header.depth = bits == 32                ? SourceDepth::Color32
                       : bits == 24              ? SourceDepth::Color24
                       : bits == 15 || bits == 16 ? SourceDepth::Color16
                                                  : SourceDepth::Unknown;
        break;
    default: return false;
    }
    return true;
}

bool DecodeStb(const uint8_t* data, size_t size, Pixels& pixels)
{
    if (size > static_cast<size_t>(INT32_MAX))
        return false;
    int width = 0, height = 0, components = 0;
    std::unique_ptr<stbi_uc, StbFree> decoded(
        stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &components, 4));
    if (!decoded || width <= 0 || height <= 0)
        return false;
    pixels.width = static_cast<uint32_t>(width);
    pixels.height = static_cast<uint32_t>(height);
    pixels.rgba.assign(decoded.get(), decoded.get() + size_t(width) * height * 4);
    return true;
}

bool EncodeStb(FileFormat format, const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t channels,
               std::vector<uint8_t>& out)
{
    const int w = static_cast<int>(width), h = static_cast<int>(height), c = static_cast<int>(channels);
    const int written = format == FileFormat::BMP ? stbi_write_bmp_to_func(AppendToVector, &out, w, h, c, pixels)
                                                  : stbi_write_tga_to_func(AppendToVector, &out, w, h, c, pixels);
    if (!written)
        out.clear();
    return written != 0;
}

void Resize(const Pixels& source, uint32_t width, uint32_t height, std::vector<uint8_t>& out)
{
    out.resize(size_t(width) * height * 4);
    ResizePixels(source.rgba.data(), source.width, source.height, source.width * 4, out.data(), width, height,
                 width * 4, 4);
}

} // namespace gfx_tools::codecs
