// The loaders' own inflater against zlib. The first byte picks the mode:
// even, the rest is a zlib stream as it stands, which the inflater may take
// only when zlib inflates it without error, using every byte, to the very
// bytes the inflater gives; odd, the rest is compressed by zlib (its level
// from the first byte) and must come back whole.

#include "common/src/loaders/codecs/Inflate.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace inflate_fuzz {

constexpr size_t kMaxOutput = 1u << 20;

// zlib's inflation of the whole stream, or false when it fails, stops short
// of the stream's end, leaves input after it or would write more than the
// buffer's kMaxOutput + 1 bytes.
bool InflateWithZlib(const uint8_t* data, size_t size, std::vector<uint8_t>& out)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        std::abort();
    out.resize(kMaxOutput + 1);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return whole;
}

void CheckStream(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> expected;
    const bool zlibTakesIt = InflateWithZlib(data, size, expected);
    // Asked for exactly zlib's output, and for a byte more or less: an exact
    // size is part of what the inflater checks.
    const size_t sizes[] = {expected.size(), expected.size() + 1, expected.empty() ? 1 : expected.size() - 1};
    for (const size_t outSize : sizes) {
        std::vector<uint8_t> out(outSize);
        if (!gfx_tools::codecs::InflateZlibExactly(data, size, out.data(), out.size()))
            continue;
        if (!zlibTakesIt || out != expected)
            std::abort();
    }
}

std::vector<uint8_t> Compress(const uint8_t* data, size_t size, int level)
{
    uLongf length = compressBound(static_cast<uLong>(size));
    std::vector<uint8_t> out(length);
    if (compress2(out.data(), &length, data, static_cast<uLong>(size), level) != Z_OK)
        std::abort();
    out.resize(length);
    return out;
}

} // namespace inflate_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace inflate_fuzz;
    if (size < 1 || size > kMaxOutput)
        return 0;
    const uint8_t mode = data[0];
    ++data;
    --size;
    if (mode % 2 == 0) {
        CheckStream(data, size);
        return 0;
    }
    const std::vector<uint8_t> stream = Compress(data, size, (mode / 2) % 10);
    std::vector<uint8_t> out(size);
    if (!gfx_tools::codecs::InflateZlibExactly(stream.data(), stream.size(), out.data(), out.size()) ||
        (size && std::memcmp(out.data(), data, size) != 0))
        std::abort();
    CheckStream(stream.data(), stream.size());
    return 0;
}
