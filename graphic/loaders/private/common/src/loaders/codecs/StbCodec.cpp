#include "ByteView.h"
#include "Codec.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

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

} // namespace

// The depth comes from the file's own header fields; stb only tells whether
// it can read the rest.
bool ReadBmpHeader(const uint8_t* data, size_t size, Header& header)
{
    const ByteView bytes(data, size);
    uint32_t b = 0, m = 0, infoSize = 0, bits = 0;
    if (!bytes.U8(0, b) || !bytes.U8(1, m) || b != 'B' || m != 'M' || !bytes.U32(14, infoSize))
        return false;
    int width = 0, height = 0, components = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &components))
        return false;
    // The old OS/2 header keeps its bit count at another place.
    if (!bytes.U16(infoSize == 12 ? 24 : 28, bits))
        return false;
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    switch (bits) {
    case 32: header.depth = SourceDepth::Color32; break;
    case 24: header.depth = SourceDepth::Color24; break;
    case 16: header.depth = SourceDepth::Color16; break;
    case 1:
    case 4:
    case 8: header.depth = SourceDepth::Indexed; break;
    default: header.depth = SourceDepth::Unknown; break;
    }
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
    // The decoder allocates the whole image before it reads a pixel: refuse
    // a file too short to hold its pixels (a run-length packet covers at most
    // 128 pixels and takes at least one byte more than one pixel).
    uint32_t idLength = 0, mapLength = 0, mapBits = 0;
    if (!bytes.U8(0, idLength) || !bytes.U16(5, mapLength) || !bytes.U8(7, mapBits))
        return false;
    const uint64_t pixelBytes = (bits + 7u) / 8u;
    const uint64_t pixelCount = uint64_t(uint32_t(width)) * uint32_t(height);
    const uint64_t pixelData =
        (type & 8u) ? (pixelCount + 127u) / 128u * (1u + pixelBytes) : pixelCount * pixelBytes;
    const uint64_t mapData = (type & ~8u) == 1 ? uint64_t(mapLength) * ((mapBits + 7u) / 8u) : 0;
    if (18u + idLength + mapData + pixelData > size)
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
    pixels.hasAlpha = components == 2 || components == 4;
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
    stbir_resize_uint8(source.rgba.data(), static_cast<int>(source.width), static_cast<int>(source.height), 0,
                       out.data(), static_cast<int>(width), static_cast<int>(height), 0, 4);
}

} // namespace gfx_tools::codecs
