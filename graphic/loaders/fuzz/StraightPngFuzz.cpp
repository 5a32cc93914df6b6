// The PNG decode with its straight path for plain pictures against libpng's
// decode alone, over bytes whose chunks are given right CRCs first (random
// bytes almost never carry them, and both decoders stop at a wrong one): the
// two must agree on the answer and, when they decode, on every byte.

#include "common/src/loaders/codecs/Codec.h"

#include <png.h>
#include <zlib.h>

#include <cstdlib>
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
    return 0;
}
