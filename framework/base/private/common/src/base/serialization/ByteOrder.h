#pragma once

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

// The bits of `value` as the unsigned type of the same width.
template <class Unsigned, class T>
Unsigned Bits(const T& value)
{
    static_assert(sizeof(Unsigned) == sizeof(T));
    Unsigned bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace oxa::byteorder
