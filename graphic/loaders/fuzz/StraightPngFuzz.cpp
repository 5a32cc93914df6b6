// The PNG decode with its straight path for plain pictures against libpng's
// decode alone, over bytes whose chunks are given right CRCs first (random
// bytes almost never carry them, and both decoders stop at a wrong one): the
// two must agree on the answer and, when they decode, on every byte. The
// decode straight into a destination of the picture's size, rows a pitch
// apart, must write those bytes too, and leave a destination of another
// size untouched.

#include "common/src/loaders/codecs/Codec.h"

#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace straight_png_fuzz {

// Rewrites the CRC of every whole chunk after the signature, up to the first
// chunk that runs past the end.
void FixChunkCrcs(std::vector<uint8_t>& bytes)
{
    size_t at = 8;
    while (bytes.size() >= at + 12) {
        const size_t length = png_get_uint_32(bytes.data() + at);
        if (length > bytes.size() - at - 12)
            break;
        const uLong crc = crc32(0L, bytes.data() + at + 4, static_cast<uInt>(length + 4));
        uint8_t* const out = bytes.data() + at + 8 + length;
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

} // namespace straight_png_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace gfx_tools::codecs;
    if (size > (1u << 20))
        return 0;
    std::vector<uint8_t> bytes(data, data + size);
    straight_png_fuzz::FixChunkCrcs(bytes);
    Header header;
    // Small pictures only, so that each input runs fast.
    if (!ReadPngHeader(bytes.data(), bytes.size(), header) || uint64_t(header.width) * header.height > (1u << 16))
        return 0;
    Pixels straight, reference;
    const bool decoded = DecodePng(bytes.data(), bytes.size(), straight);
    if (decoded != DecodePngThroughLibpng(bytes.data(), bytes.size(), reference))
        std::abort();
    if (decoded && (straight.width != reference.width || straight.height != reference.height ||
                    straight.rgba != reference.rgba))
        std::abort();

    // Rows 4 bytes wider than the picture's, the gap between them kept.
    constexpr uint8_t kGap = 0xA5;
    const uint32_t row = header.width * 4;
    const uint32_t pitch = row + 4;
    std::vector<uint8_t> into(size_t(pitch) * header.height, kGap);
    const bool decodedInto = DecodePngInto(bytes.data(), bytes.size(), header.width, header.height, into.data(), pitch);
    if (decodedInto != decoded)
        std::abort();
    for (uint32_t y = 0; decodedInto && y < header.height; ++y) {
        const uint8_t* line = into.data() + size_t(y) * pitch;
        if (std::memcmp(line, straight.rgba.data() + size_t(y) * row, row) != 0)
            std::abort();
        for (uint32_t gap = row; gap < pitch; ++gap)
            if (line[gap] != kGap)
                std::abort();
    }
    std::vector<uint8_t> other(size_t(pitch) * (header.height + 1), kGap);
    if (DecodePngInto(bytes.data(), bytes.size(), header.width, header.height + 1, other.data(), pitch))
        std::abort();
    for (const uint8_t byte : other)
        if (byte != kGap)
            std::abort();
    return 0;
}
