#pragma once

// What the save-game file and the blocks the services write into it share:
// its texts, the checks of lengths against the bytes a reader has left, the
// JPEG pictures it carries and the bare file names the services accept.

#include <ozm_tavik/Text.h>

#include <base/BinaryReader.h>
#include <base/ContainerAllocator.h>
#include <base/Stream.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orvo {
class Texture;
}

namespace oxa {
class Serializer;
}

namespace ai::save_format {

// The sum of the bytes, each taken unsigned, modulo 2^32: the trailer every
// file the logic writes ends with, save games and the options file alike.
// Save games run to tens of megabytes, so the bytes are added eight at a
// time: the even and odd bytes of each 64-bit word into four 16-bit lanes,
// which 128 words (at most 510 a lane each) cannot overflow before the lanes
// are folded into the total.
inline uint32_t ByteSum(const uint8_t* bytes, size_t count)
{
    constexpr uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;
    constexpr size_t kWordsPerFold = 128;
    uint32_t sum = 0;
    size_t i = 0;
    while (count - i >= sizeof(uint64_t)) {
        const size_t words = std::min((count - i) / sizeof(uint64_t), kWordsPerFold);
        uint64_t lanes = 0;
        for (size_t w = 0; w < words; ++w, i += sizeof(uint64_t)) {
            uint64_t word;
            std::memcpy(&word, bytes + i, sizeof word);
            lanes += (word & kEvenBytes) + ((word >> 8) & kEvenBytes);
        }
        sum += static_cast<uint32_t>((lanes & 0xFFFF) + ((lanes >> 16) & 0xFFFF) + ((lanes >> 32) & 0xFFFF) +
                                     (lanes >> 48));
    }
    for (; i < count; ++i)
        sum += bytes[i];
    return sum;
}

// A reader over a whole file held in memory that answers, as its text
// capacity, the bytes it has left: a length read from the file is checked
// against them before it sizes anything.
template <class Base>
class BoundedReader : public Base {
public:
    BoundedReader(oxa::InputStream* stream, uint32_t end) : Base(stream, nullptr), m_End(end) {}
    uint32_t GetTextCapacity() const override
    {
        const uint32_t position = this->GetStream() ? this->GetStream()->GetPosition() : m_End;
        return position < m_End ? m_End - position : 0;
    }

private:
    uint32_t m_End;
};

// Raises an oxa::Exception when `count` values of `width` bytes are more
// than the reader has left.
void CheckCount(const oxa::Serializer& serializer, uint32_t count, uint32_t width, const char* what);

// A text as a u32 count of 16-bit units and the units, inside a block.
void WriteText16(oxa::Serializer& serializer, const tavik::WideString& text);
void ReadText16(oxa::Serializer& serializer, tavik::WideString& text);

// A u32 byte count and the bytes.
void WriteBytes(oxa::Serializer& serializer, const oxa::Vector<uint8_t>& bytes);
void ReadBytes(oxa::Serializer& serializer, oxa::Vector<uint8_t>& bytes, const char* what);

// The texture as a JPEG file's bytes; false when it cannot be encoded.
bool EncodeJpeg(orvo::Texture* texture, uint32_t quality, oxa::Vector<uint8_t>& bytes);

// A name that stays inside the folder it is appended to: not empty, no
// separator, neither "." nor "..".
bool IsBareFileName(const char* name);

} // namespace ai::save_format
