#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace oxa::byteorder {

constexpr bool kHostIsLittleEndian = std::endian::native == std::endian::little;
constexpr const char kLittleEndianHeader[] = "oxa/b0-l";
constexpr const char kBigEndianHeader[] = "oxa/b0-b";
constexpr uint32_t kHeaderSize = 8;

// Reverses the bytes of the 1-, 2-, 4- or 8-byte value at `value`, which need
// not be aligned.
inline void Reverse(void* value, uint32_t width)
{
    switch (width) {
    case 2: {
        uint16_t bits;
        std::memcpy(&bits, value, 2);
        bits = __builtin_bswap16(bits);
        std::memcpy(value, &bits, 2);
        break;
    }
    case 4: {
        uint32_t bits;
        std::memcpy(&bits, value, 4);
        bits = __builtin_bswap32(bits);
        std::memcpy(value, &bits, 4);
        break;
    }
    case 8: {
        uint64_t bits;
        std::memcpy(&bits, value, 8);
        bits = __builtin_bswap64(bits);
        std::memcpy(value, &bits, 8);
        break;
    }
    default:
        break;
    }
}

// Reverses the bytes of each of `count` packed values of `width` bytes (2, 4 or
// 8) at `first`, which need not be aligned; other widths are left alone. Runs
// at the speed of a copy where the processor has byte shuffles.
void ReverseEach(void* first, uint32_t width, uint32_t count);

// The bits of `value` as the unsigned type of the same width.
template <class Unsigned, class T>
Unsigned Bits(const T& value)
{
    static_assert(sizeof(Unsigned) == sizeof(T));
    Unsigned bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Moves `count` elements of `width` bytes, `stride` bytes apart, through
// `transfer(bytes, size)` (a stream's Read or Write, answering how many bytes
// it moved): one bulk transfer when the stride is the width, in chunks only
// when count * width overflows the streams' 32-bit byte count, element by
// element otherwise. Returns the number of whole elements moved.
template <class Byte, class Transfer>
uint32_t TransferArray(Byte* bytes, uint32_t width, uint32_t count, uint32_t stride, Transfer transfer)
{
    if (count == 0 || stride == 0)
        return 0;
    if (stride == width) {
        const uint64_t total = uint64_t(count) * width;
        const uint64_t largest = (0xFFFFFFFFu / width) * width;
        uint64_t done = 0;
        while (done < total) {
            const uint32_t piece = static_cast<uint32_t>(std::min(total - done, largest));
            const uint32_t moved = transfer(bytes + done, piece);
            done += moved;
            if (moved < piece)
                break;
        }
        return static_cast<uint32_t>(done / width);
    }
    for (uint32_t i = 0; i < count; ++i, bytes += stride) {
        if (transfer(bytes, width) != width)
            return i;
    }
    return count;
}

} // namespace oxa::byteorder
