#include <orvo_tools/DDSTexture.h>

#include "FileBytes.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace orvo_tools {

namespace {

constexpr uint32_t kHeaderSize = 128;
constexpr uint32_t kFlagPitch = 0x8;
constexpr uint32_t kFlagLevelCount = 0x20000;
constexpr uint32_t kFlagDepth = 0x800000;
constexpr uint32_t kPixelFormatCode = 0x4;
constexpr uint32_t kMaxSide = 65535;
constexpr uint32_t kMaxLevels = 15;

constexpr uint32_t Code(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
           uint32_t(uint8_t(text[3])) << 24;
}

// The file's 32-byte pixel format, as its eight words.
struct DDSPixelFormat {
    uint32_t size, flags, code, bits, red, green, blue, alpha;
    bool operator==(const DDSPixelFormat&) const = default;
};

struct Row {
    DDSPixelFormat format;
    gfx_tools::EnumPixelFormat texture;
};

// Tried in this order; a file's pixel format must equal one whole.
constexpr Row kRows[] = {
    {{32, 0x4, Code("DXT5"), 0, 0, 0, 0, 0}, gfx_tools::PIXELFORMAT_DXT5},
    {{32, 0x4, Code("DXT3"), 0, 0, 0, 0, 0}, gfx_tools::PIXELFORMAT_DXT3},
    {{32, 0x4, Code("DXT1"), 0, 0, 0, 0, 0}, gfx_tools::PIXELFORMAT_DXT1},
    {{32, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}, gfx_tools::PIXELFORMAT_ARGB_8888},
    {{32, 0x40, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0}, gfx_tools::PIXELFORMAT_XRGB_8888},
    {{32, 0x41, 0, 16, 0xF00, 0xF0, 0xF, 0xF000}, gfx_tools::PIXELFORMAT_ARGB_4444},
    {{32, 0x40, 0, 16, 0xF800, 0x7E0, 0x1F, 0}, gfx_tools::PIXELFORMAT_RGB_565},
    {{32, 0x41, 0, 16, 0x7C00, 0x3E0, 0x1F, 0x8000}, gfx_tools::PIXELFORMAT_ARGB_1555},
    {{32, 0x40, 0, 16, 0x7C00, 0x3E0, 0x1F, 0}, gfx_tools::PIXELFORMAT_XRGB_1555},
};

uint32_t Word(const uint8_t* data, uint32_t offset)
{
    return uint32_t(data[offset]) | uint32_t(data[offset + 1]) << 8 | uint32_t(data[offset + 2]) << 16 |
           uint32_t(data[offset + 3]) << 24;
}

uint32_t Halved(uint32_t side, uint32_t level) { return std::max<uint32_t>(1, side >> level); }

// Where one level lies in the file: rows of `rowBytes`, `pitch` apart.
struct SourceLevel {
    uint64_t offset;
    uint32_t rowBytes;
    uint32_t pitch;
    uint32_t rows;
};

} // namespace

orvo::Texture* LoadDDSTextureFromMemory(uint32_t size, const uint8_t* data)
{
    if (!data || size < kHeaderSize || std::memcmp(data, "DDS ", 4) != 0)
        return nullptr;
    const uint32_t flags = Word(data, 8);
    const uint32_t height = Word(data, 12);
    const uint32_t width = Word(data, 16);
    const uint32_t filePitch = Word(data, 20);
    if ((flags & kFlagDepth) || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    uint32_t levels = (flags & kFlagLevelCount) ? std::max<uint32_t>(1, Word(data, 28)) : 1;
    const uint32_t fullChain = std::bit_width(std::max(width, height));
    if (levels > fullChain || levels > kMaxLevels)
        return nullptr;
    DDSPixelFormat fileFormat;
    uint32_t* words[] = {&fileFormat.size, &fileFormat.flags, &fileFormat.code,  &fileFormat.bits,
                         &fileFormat.red,  &fileFormat.green, &fileFormat.blue, &fileFormat.alpha};
    for (uint32_t i = 0; i < 8; ++i)
        *words[i] = Word(data, 76 + i * 4);
    const Row* row = std::find_if(std::begin(kRows), std::end(kRows),
                                  [&](const Row& candidate) { return candidate.format == fileFormat; });
    if (row == std::end(kRows))
        return nullptr;
    const bool compressed = (row->format.flags & kPixelFormatCode) != 0;
    const uint32_t blockBytes = row->texture == gfx_tools::PIXELFORMAT_DXT1 ? 8 : 16;
    const uint32_t pixelBytes = row->format.bits / 8;

    // Every level's place in the file, checked against its length before a
    // texture is made.
    SourceLevel source[kMaxLevels];
    uint64_t offset = kHeaderSize;
    for (uint32_t level = 0; level < levels; ++level) {
        const uint32_t w = Halved(width, level), h = Halved(height, level);
        SourceLevel& out = source[level];
        out.offset = offset;
        if (compressed) {
            out.rowBytes = out.pitch = std::max<uint32_t>(1, (w + 3) / 4) * blockBytes;
            out.rows = std::max<uint32_t>(1, (h + 3) / 4);
        } else {
            out.rowBytes = out.pitch = w * pixelBytes;
            // The file's own pitch serves level 0 when it holds a whole row.
            if (level == 0 && (flags & kFlagPitch) && filePitch >= out.rowBytes)
                out.pitch = filePitch;
            out.rows = h;
        }
        // The level is read up to its last pixel, but occupies its padded
        // rows: the next level starts after the last row's padding.
        if (offset + uint64_t(out.pitch) * (out.rows - 1) + out.rowBytes > size)
            return nullptr;
        offset += uint64_t(out.pitch) * out.rows;
    }

    // A new texture has no reference yet: releasing it destroys it.
    orvo::Texture* texture = orvo::Texture::Create(row->texture, static_cast<uint16_t>(width),
                                                   static_cast<uint16_t>(height), 1, static_cast<uint8_t>(levels),
                                                   orvo::ACCESS_DEFAULT, nullptr);
    // A texture the device made in another format could not hold the bytes.
    if (texture && texture->GetPixelFormat() != row->texture) {
        texture->Release();
        return nullptr;
    }
    if (!texture)
        return nullptr;
    texture->ModifyBegin(false);
    // A device that keeps fewer levels gets those it keeps.
    const uint32_t kept = std::min<uint32_t>(levels, texture->GetNumberOfLOD());
    for (uint32_t level = 0; level < kept; ++level) {
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->GetImageLODAddress(static_cast<uint8_t>(level), address, pitch, slicePitch);
        if (!address)
            continue;
        // The texture may be smaller than the file: only what it holds is
        // written.
        uint16_t w = 0, h = 0, d = 0;
        texture->GetTextureDimensions(w, h, d, static_cast<uint8_t>(level));
        const uint32_t rowBytes = compressed ? std::max<uint32_t>(1, (w + 3u) / 4) * blockBytes : w * pixelBytes;
        const uint32_t rows = compressed ? std::max<uint32_t>(1, (h + 3u) / 4) : h;
        const SourceLevel& from = source[level];
        const uint32_t copyBytes = std::min({from.rowBytes, rowBytes, pitch ? pitch : rowBytes});
        const uint32_t destinationPitch = pitch ? pitch : rowBytes;
        for (uint32_t y = 0; y < std::min(rows, from.rows); ++y)
            std::memcpy(address + size_t(y) * destinationPitch, data + from.offset + uint64_t(y) * from.pitch,
                        copyBytes);
    }
    texture->ModifyEnd();
    return texture;
}

orvo::Texture* LoadDDSTextureFromFile(const char* path)
{
    oxa::Vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes))
        return nullptr;
    return LoadDDSTextureFromMemory(static_cast<uint32_t>(bytes.size()), bytes.data());
}

} // namespace orvo_tools
