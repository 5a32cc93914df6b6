#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/Exception.h>

#include "BinaryScalars.h"
#include "ByteOrder.h"
#include <base/Stream.h>

#include <cstring>

namespace oxa {

using byteorder::Bits;

Reader* GenericReader::Create(InputStream* stream, Serializer* database)
{
    char header[byteorder::kHeaderSize];
    if (!stream || stream->Read(header, sizeof header) != sizeof header)
        throw UnknownFormat();
    if (std::memcmp(header, BinaryWriter::GetHeader(), sizeof header) == 0)
        return new BinaryReader(stream, database);
    if (std::memcmp(header, BinarySwapperWriter::GetHeader(), sizeof header) == 0)
        return new BinarySwapperReader(stream, database);
    throw UnknownFormat();
}

void BinaryReader::ThrowUnexpectedEnd()
{
    throw Exception("Unexpected end of the binary data.");
}

uint32_t BinaryReader::ReadArray(void* first, uint32_t width, uint32_t count, uint32_t stride)
{
    InputStream* stream = GetStream();
    if (!stream)
        return 0;
    return byteorder::TransferArray(static_cast<unsigned char*>(first), width, count, stride,
                                    [stream](unsigned char* bytes, uint32_t size) { return stream->Read(bytes, size); });
}

void BinaryReader::Read(uint32_t, bool& value)
{
    unsigned char byte = 0;
    if (Serializer* mirror = GetMirror())
        mirror->Serialize(byte);
    ReadBytes(&byte, 1);
    value = byte != 0;
}

uint32_t BinaryReader::Read(uint32_t, bool* first, uint32_t count, uint32_t stride)
{
    unsigned char* bytes = reinterpret_cast<unsigned char*>(first);
    if (Serializer* mirror = GetMirror())
        mirror->Serialize(bytes, count, stride);
    const uint32_t read = ReadArray(bytes, 1, count, stride);
    for (uint32_t i = 0; i < read; ++i)
        bytes[i * stride] = bytes[i * stride] != 0;
    return read;
}

// Readers hand the mirror the variable's bits, before the read, under the
// unsigned type of the same width. Out of line: a mirror is rare, and the
// reads without one need no stack frame.
template <class U, class T>
[[gnu::noinline]] void PassValue(Serializer& mirror, const T& value)
{
    U bits = Bits<U>(value);
    mirror.Serialize(bits);
}

#define OXA_READ_SCALAR(T, U)                   \
    void BinaryReader::SerializeValue(T& value) \
    {                                           \
        if (Serializer* mirror = GetMirror())   \
            PassValue<U>(*mirror, value);       \
        ReadBytes(&value, sizeof(T));           \
    }
OXA_BINARY_SCALARS(OXA_READ_SCALAR)
#undef OXA_READ_SCALAR

void BinaryReader::SerializeValue(bool& value)
{
    Read(10, value);
}

// Readers hand the mirror an array under the unsigned type of the same width.
template <class U, class T>
void PassArray(Serializer* mirror, T* first, uint32_t count, uint32_t stride)
{
    if (mirror)
        mirror->Serialize(reinterpret_cast<U*>(first), count, stride);
}

#define OXA_READ_ARRAY(T, U)                                                       \
    uint32_t BinaryReader::SerializeValues(T* first, uint32_t count, uint32_t stride)     \
    {                                                                              \
        PassArray<U>(GetMirror(), first, count, stride);                           \
        return ReadArray(first, sizeof(T), count, stride);                         \
    }
OXA_BINARY_SCALARS(OXA_READ_ARRAY)
#undef OXA_READ_ARRAY

uint32_t BinaryReader::SerializeValues(bool* first, uint32_t count, uint32_t stride)
{
    return Read(10, first, count, stride);
}

void BinaryReader::IdentifyLabel(const char* label)
{
    if (Serializer* mirror = GetMirror())
        mirror->Identify(label);
}

void BinaryReader::BeginBlock()
{
    if (Serializer* mirror = GetMirror())
        mirror->Begin();
}

void BinaryReader::EndBlock()
{
    if (Serializer* mirror = GetMirror())
        mirror->End();
}

// The swapping reader keeps the native bulk read and reverses the elements it
// received in place; it reports what the stream delivered, so a short read is
// never taken for a complete one. A packed array is read in pieces that stay in
// the processor's cache, each reversed right after its bulk read, so the
// reversal does not walk the whole array a second time from memory.
uint32_t BinarySwapperReader::ReadReversed(void* first, uint32_t width, uint32_t count, uint32_t stride)
{
    auto* bytes = static_cast<unsigned char*>(first);
    if (stride != width) {
        const uint32_t read = ReadArray(bytes, width, count, stride);
        for (uint32_t i = 0; i < read; ++i)
            byteorder::Reverse(bytes + static_cast<size_t>(i) * stride, width);
        return read;
    }
    constexpr uint32_t kPieceBytes = 16384;
    const uint32_t pieceCount = kPieceBytes / width;
    uint32_t done = 0;
    while (done < count) {
        const uint32_t piece = count - done < pieceCount ? count - done : pieceCount;
        unsigned char* at = bytes + static_cast<size_t>(done) * width;
        const uint32_t read = ReadArray(at, width, piece, width);
        byteorder::ReverseEach(at, width, read);
        done += read;
        if (read < piece)
            break;
    }
    return done;
}

#define OXA_SWAP_READ(T, U)                                                            \
    void BinarySwapperReader::SerializeValue(T& value)                                 \
    {                                                                                  \
        BinaryReader::SerializeValue(value);                                           \
        byteorder::Reverse(&value, sizeof(T));                                         \
    }                                                                                  \
    uint32_t BinarySwapperReader::SerializeValues(T* first, uint32_t count, uint32_t stride) \
    {                                                                                  \
        PassArray<U>(GetMirror(), first, count, stride);                               \
        return ReadReversed(first, sizeof(T), count, stride);                          \
    }
OXA_BINARY_WIDE_SCALARS(OXA_SWAP_READ)
#undef OXA_SWAP_READ

} // namespace oxa
