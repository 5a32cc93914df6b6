#include "Inflate.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gfx_tools::codecs {

namespace {

constexpr int kMaxBits = 15;
// Codes up to this length are decoded by one table look-up; longer ones,
// rare in practice, bit by bit from the canonical counts.
constexpr int kFastBits = 10;
constexpr uint32_t kFastMask = (1u << kFastBits) - 1;
constexpr int kMaxLiteralCodes = 288;
constexpr int kMaxDistanceCodes = 32;
constexpr int kCodeLengthCodes = 19;

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t kCodeLengthOrder[kCodeLengthCodes] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A canonical Huffman code: the fast table gives (symbol << 4 | length) for
// the codes of at most kFastBits bits, indexed by the stream's next bits
// (0: no such short code); counts and symbols decode the rest.
struct HuffmanCode {
    uint16_t fast[1u << kFastBits];
    uint16_t count[kMaxBits + 1];
    uint16_t symbol[kMaxLiteralCodes];

    // Which incomplete sets zlib takes: none for the code-length code, and
    // for the literal and distance codes only a single code of one bit.
    enum class Kind { CodeLengths, LiteralsOrDistances };

    bool Build(const uint8_t* lengths, int symbols, Kind kind)
    {
        std::memset(count, 0, sizeof(count));
        for (int s = 0; s < symbols; ++s)
            ++count[lengths[s]];
        int longest = kMaxBits;
        while (longest > 0 && count[longest] == 0)
            --longest;
        std::memset(fast, 0, sizeof(fast));
        // No codes at all is a valid set; any use of it is an error.
        if (longest == 0)
            return true;
        count[0] = 0;
        int left = 1;
        for (int length = 1; length <= kMaxBits; ++length) {
            left = (left << 1) - count[length];
            if (left < 0)
                return false;
        }
        if (left > 0 && (kind == Kind::CodeLengths || longest != 1))
            return false;

        uint16_t offsets[kMaxBits + 2];
        offsets[1] = 0;
        for (int length = 1; length <= kMaxBits; ++length)
            offsets[length + 1] = static_cast<uint16_t>(offsets[length] + count[length]);
        uint16_t next[kMaxBits + 1];
        std::memcpy(next, offsets, sizeof(next));
        for (int s = 0; s < symbols; ++s)
            if (lengths[s] != 0)
                symbol[next[lengths[s]]++] = static_cast<uint16_t>(s);

        // The short codes, in canonical order, each filling every entry whose
        // low bits are its code read first bit first.
        uint32_t code = 0;
        int index = 0;
        for (int length = 1; length <= kFastBits; ++length) {
            for (int k = 0; k < count[length]; ++k, ++code, ++index) {
                uint32_t reversed = 0;
                for (int bit = 0; bit < length; ++bit)
                    reversed |= ((code >> bit) & 1u) << (length - 1 - bit);
                const auto entry = static_cast<uint16_t>(symbol[index] << 4 | length);
                for (uint32_t at = reversed; at < (1u << kFastBits); at += 1u << length)
                    fast[at] = entry;
            }
            code <<= 1;
        }
        return true;
    }
};

// The input's bits, first bit first. Past the input's end the reader gives
// zero bytes and counts them, so that a stream that needs them is refused.
class BitReader {
public:
    BitReader(const uint8_t* in, size_t size) : m_At(in), m_End(in + size) {}

    // At least 57 bits in the buffer afterwards.
    void Refill()
    {
        while (m_Count <= 56) {
            uint64_t byte = 0;
            if (m_At < m_End)
                byte = *m_At++;
            else
                ++m_Padding;
            m_Bits |= byte << m_Count;
            m_Count += 8;
        }
    }
    uint32_t Peek() const { return static_cast<uint32_t>(m_Bits); }
    void Drop(uint32_t count)
    {
        m_Bits >>= count;
        m_Count -= count;
    }
    uint32_t Take(uint32_t count)
    {
        const auto value = static_cast<uint32_t>(m_Bits & ((uint64_t(1) << count) - 1));
        Drop(count);
        return value;
    }
    // Whether bits past the input's end were taken.
    bool Overran() const { return m_Padding * 8 > m_Count; }

    // Leaves the bits to the next byte boundary and hands the bytes still
    // buffered back to the input; false when those bytes were past its end.
    bool AlignToByte()
    {
        Drop(m_Count & 7u);
        const uint32_t buffered = m_Count / 8;
        if (m_Padding > buffered)
            return false;
        m_At -= buffered - m_Padding;
        m_Bits = 0;
        m_Count = 0;
        m_Padding = 0;
        return true;
    }
    // Byte-aligned input after AlignToByte.
    const uint8_t* At() const { return m_At; }
    size_t Left() const { return static_cast<size_t>(m_End - m_At); }
    void Skip(size_t bytes) { m_At += bytes; }

private:
    const uint8_t* m_At;
    const uint8_t* m_End;
    uint64_t m_Bits = 0;
    uint32_t m_Count = 0;
    uint32_t m_Padding = 0;
};

// The next symbol of `code`, or -1 for a bit string that is no code. The
// buffer holds at least kMaxBits bits.
int Decode(BitReader& bits, const HuffmanCode& code)
{
    const uint32_t entry = code.fast[bits.Peek() & kFastMask];
    if (entry != 0) {
        bits.Drop(entry & 15u);
        return static_cast<int>(entry >> 4);
    }
    const uint32_t peeked = bits.Peek();
    int value = 0;
    int first = 0;
    int index = 0;
    for (int length = 1; length <= kMaxBits; ++length) {
        value |= static_cast<int>((peeked >> (length - 1)) & 1u);
        const int count = code.count[length];
        if (value - first < count) {
            bits.Drop(static_cast<uint32_t>(length));
            return code.symbol[index + value - first];
        }
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return -1;
}

class Inflater {
public:
    Inflater(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize, size_t window)
        : m_Bits(in, inSize), m_Start(out), m_Out(out), m_End(out + outSize), m_Window(window)
    {
    }

    bool Run()
    {
        for (bool last = false; !last;) {
            m_Bits.Refill();
            last = m_Bits.Take(1) != 0;
            bool ok = false;
            switch (m_Bits.Take(2)) {
            case 0: ok = Stored(); break;
            case 1: ok = Fixed(); break;
            case 2: ok = Dynamic(); break;
            default: return false;
            }
            if (!ok || m_Bits.Overran())
                return false;
        }
        return m_Out == m_End && m_Bits.AlignToByte();
    }

    const BitReader& Bits() const { return m_Bits; }
    BitReader& Bits() { return m_Bits; }

private:
    bool Stored()
    {
        if (!m_Bits.AlignToByte() || m_Bits.Left() < 4)
            return false;
        const uint8_t* header = m_Bits.At();
        const uint32_t length = header[0] | uint32_t(header[1]) << 8;
        const uint32_t complement = header[2] | uint32_t(header[3]) << 8;
        if ((length ^ 0xFFFFu) != complement)
            return false;
        m_Bits.Skip(4);
        if (length > m_Bits.Left() || length > static_cast<size_t>(m_End - m_Out))
            return false;
        // An empty output may have no address at all.
        if (length != 0)
            std::memcpy(m_Out, m_Bits.At(), length);
        m_Out += length;
        m_Bits.Skip(length);
        return true;
    }

    bool Fixed()
    {
        uint8_t lengths[kMaxLiteralCodes + kMaxDistanceCodes];
        int s = 0;
        for (; s < 144; ++s)
            lengths[s] = 8;
        for (; s < 256; ++s)
            lengths[s] = 9;
        for (; s < 280; ++s)
            lengths[s] = 7;
        for (; s < kMaxLiteralCodes; ++s)
            lengths[s] = 8;
        for (; s < kMaxLiteralCodes + kMaxDistanceCodes; ++s)
            lengths[s] = 5;
        if (!m_Literals.Build(lengths, kMaxLiteralCodes, HuffmanCode::Kind::LiteralsOrDistances) ||
            !m_Distances.Build(lengths + kMaxLiteralCodes, kMaxDistanceCodes, HuffmanCode::Kind::LiteralsOrDistances))
            return false;
        return Codes();
    }

    bool Dynamic()
    {
        m_Bits.Refill();
        const uint32_t literals = m_Bits.Take(5) + 257;
        const uint32_t distances = m_Bits.Take(5) + 1;
        const uint32_t codeLengths = m_Bits.Take(4) + 4;
        if (literals > 286 || distances > 30)
            return false;
        uint8_t lengths[kMaxLiteralCodes + kMaxDistanceCodes] = {};
        m_Bits.Refill();
        for (uint32_t i = 0; i < codeLengths; ++i)
            lengths[kCodeLengthOrder[i]] = static_cast<uint8_t>(m_Bits.Take(3));
        if (!m_Literals.Build(lengths, kCodeLengthCodes, HuffmanCode::Kind::CodeLengths))
            return false;

        const uint32_t total = literals + distances;
        std::memset(lengths, 0, sizeof(lengths));
        for (uint32_t at = 0; at < total;) {
            m_Bits.Refill();
            const int symbol = Decode(m_Bits, m_Literals);
            if (symbol < 0)
                return false;
            if (symbol < 16) {
                lengths[at++] = static_cast<uint8_t>(symbol);
                continue;
            }
            uint8_t repeated = 0;
            uint32_t times = 0;
            if (symbol == 16) {
                if (at == 0)
                    return false;
                repeated = lengths[at - 1];
                times = 3 + m_Bits.Take(2);
            } else if (symbol == 17) {
                times = 3 + m_Bits.Take(3);
            } else {
                times = 11 + m_Bits.Take(7);
            }
            if (times > total - at)
                return false;
            std::memset(lengths + at, repeated, times);
            at += times;
        }
        if (m_Bits.Overran() || lengths[256] == 0)
            return false;
        if (!m_Literals.Build(lengths, static_cast<int>(literals), HuffmanCode::Kind::LiteralsOrDistances) ||
            !m_Distances.Build(lengths + literals, static_cast<int>(distances), HuffmanCode::Kind::LiteralsOrDistances))
            return false;
        return Codes();
    }

    // A block's literals and matches up to its end code.
    bool Codes()
    {
        for (;;) {
            // 57 bits cover the longest length code with its extra bits and
            // the longest distance code with its own (15 + 5 + 15 + 13).
            m_Bits.Refill();
            const int symbol = Decode(m_Bits, m_Literals);
            if (symbol < 256) {
                if (symbol < 0 || m_Out == m_End)
                    return false;
                *m_Out++ = static_cast<uint8_t>(symbol);
                continue;
            }
            if (symbol == 256)
                return true;
            const int lengthCode = symbol - 257;
            if (lengthCode >= 29)
                return false;
            const size_t length = kLengthBase[lengthCode] + m_Bits.Take(kLengthExtra[lengthCode]);
            const int distanceCode = Decode(m_Bits, m_Distances);
            if (distanceCode < 0 || distanceCode >= 30)
                return false;
            const size_t distance = kDistanceBase[distanceCode] + m_Bits.Take(kDistanceExtra[distanceCode]);
            if (m_Bits.Overran() || distance > static_cast<size_t>(m_Out - m_Start) || distance > m_Window ||
                length > static_cast<size_t>(m_End - m_Out))
                return false;
            Copy(distance, length);
        }
    }

    void Copy(size_t distance, size_t length)
    {
        const uint8_t* from = m_Out - distance;
        uint8_t* const stop = m_Out + length;
        if (distance == 1) {
            std::memset(m_Out, *from, length);
        } else if (distance >= 8 && static_cast<size_t>(m_End - m_Out) >= length + 8) {
            // Eight bytes a step, each step's source wholly behind its
            // destination; the last step may write a few bytes past the match,
            // which the stream's next bytes overwrite before anything reads
            // them.
            uint8_t* to = m_Out;
            do {
                std::memcpy(to, from, 8);
                to += 8;
                from += 8;
            } while (to < stop);
        } else {
            for (uint8_t* to = m_Out; to < stop; ++to, ++from)
                *to = *from;
        }
        m_Out = stop;
    }

    BitReader m_Bits;
    uint8_t* const m_Start;
    uint8_t* m_Out;
    uint8_t* const m_End;
    const size_t m_Window;
    HuffmanCode m_Literals;
    HuffmanCode m_Distances;
};

constexpr uint32_t kAdlerBase = 65521;
// The most bytes summed before the sums must be reduced, so that the second
// one cannot overflow 32 bits.
constexpr size_t kAdlerBlock = 5552;

} // namespace

uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t size)
{
    uint32_t a = adler & 0xFFFFu;
    uint32_t b = adler >> 16;
    while (size > 0) {
        size_t block = size < kAdlerBlock ? size : kAdlerBlock;
        size -= block;
#if defined(__SSE2__)
        // Sixteen bytes a step: a grows by their sum, b by sixteen times a
        // before the step plus the bytes weighted 16 down to 1.
        if (block >= 16) {
            const size_t steps = block / 16;
            block -= steps * 16;
            const __m128i zero = _mm_setzero_si128();
            const __m128i weightsHigh = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
            const __m128i weightsLow = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
            __m128i sums = zero;     // the bytes' sum, two 64-bit lanes
            __m128i previous = zero; // the sum of `sums` before each step
            __m128i weighted = zero; // four 32-bit lanes
            for (size_t step = 0; step < steps; ++step, data += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
                previous = _mm_add_epi32(previous, sums);
                sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
                weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), weightsHigh));
                weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), weightsLow));
            }
            alignas(16) uint32_t lanes[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sums);
            const uint32_t sum = lanes[0] + lanes[2];
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes), previous);
            const uint32_t before = lanes[0] + lanes[2];
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes), weighted);
            const uint32_t weights = lanes[0] + lanes[1] + lanes[2] + lanes[3];
            b += static_cast<uint32_t>(steps * 16) * a + 16 * before + weights;
            a += sum;
        }
#endif
        for (; block > 0; --block) {
            a += *data++;
            b += a;
        }
        a %= kAdlerBase;
        b %= kAdlerBase;
    }
    return b << 16 | a;
}

bool InflateZlibExactly(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize)
{
    // The header: deflate with a window of at most 32 KiB, its check right,
    // no preset dictionary; then the blocks and the big-endian Adler-32.
    if (inSize < 2 + 4)
        return false;
    const uint32_t method = in[0];
    const uint32_t flags = in[1];
    if ((method & 15u) != 8 || (method >> 4) > 7 || (method << 8 | flags) % 31 != 0 || (flags & 0x20u) != 0)
        return false;
    const size_t window = size_t(1) << ((method >> 4) + 8);
    Inflater inflater(in + 2, inSize - 2, out, outSize, window);
    if (!inflater.Run())
        return false;
    BitReader& rest = inflater.Bits();
    if (rest.Left() != 4)
        return false;
    const uint8_t* check = rest.At();
    const uint32_t expected = uint32_t(check[0]) << 24 | uint32_t(check[1]) << 16 | uint32_t(check[2]) << 8 | check[3];
    return Adler32(1, out, outSize) == expected;
}

} // namespace gfx_tools::codecs
