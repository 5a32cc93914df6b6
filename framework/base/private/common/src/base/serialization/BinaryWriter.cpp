#include <base/BinaryWriter.h>
#include <base/Exception.h>

#include "BinaryScalars.h"
#include "ByteOrder.h"
#include <base/Stream.h>


namespace oxa {

using byteorder::Bits;

const char* BinaryWriter::GetHeader()
{
    return byteorder::kHostIsLittleEndian ? byteorder::kLittleEndianHeader : byteorder::kBigEndianHeader;
}

const char* BinaryWriter::GetUniqueHeader() const
{
    return GetHeader();
}

const char* BinarySwapperWriter::GetHeader()
{
    return byteorder::kHostIsLittleEndian ? byteorder::kBigEndianHeader : byteorder::kLittleEndianHeader;
}

const char* BinarySwapperWriter::GetUniqueHeader() const
{
    return GetHeader();
}

void BinaryWriter::WriteUniqueHeader()
{
    WriteBytes(GetUniqueHeader(), byteorder::kHeaderSize);
}

void BinaryWriter::WriteBytes(const void* source, uint32_t size)
{
    OutputStream* stream = GetStream();
    if (!stream || stream->Write(source, size) != size)
        throw Exception("The binary data could not be written.");
}

uint32_t BinaryWriter::WriteArray(const void* first, uint32_t width, uint32_t count, uint32_t stride)
{
    OutputStream* stream = GetStream();
    if (!stream)
        return 0;
    return byteorder::TransferArray(static_cast<const unsigned char*>(first), width, count, stride,
                                    [stream](const unsigned char* bytes, uint32_t size) { return stream->Write(bytes, size); });
}

void BinaryWriter::Write(uint32_t, bool& value)
{
    if (Serializer* mirror = GetMirror())
        mirror->Serialize(value);
    // Read through the byte so that any non-zero byte counts as true.
    const unsigned char byte = *reinterpret_cast<const unsigned char*>(&value) != 0;
    WriteBytes(&byte, 1);
}

uint32_t BinaryWriter::Write(uint32_t, bool* first, uint32_t count, uint32_t stride)
{
    if (Serializer* mirror = GetMirror())
        mirror->Serialize(first, count, stride);
    if (count == 0 || stride == 0)
        return 0;
    const unsigned char* element = reinterpret_cast<const unsigned char*>(first);
    for (uint32_t i = 0; i < count; ++i, element += stride) {
        const unsigned char byte = *element != 0;
        WriteBytes(&byte, 1);
    }
    return count;
}

#define OXA_WRITE(T, U)                                                         \
    void BinaryWriter::SerializeValue(T& value)                                 \
    {                                                                           \
        if (Serializer* mirror = GetMirror())                                   \
            mirror->Serialize(value);                                           \
        WriteBytes(&value, sizeof(T));                                          \
    }                                                                           \
    uint32_t BinaryWriter::SerializeValues(T* first, uint32_t count, uint32_t stride) \
    {                                                                           \
        if (Serializer* mirror = GetMirror())                                   \
            mirror->Serialize(first, count, stride);                            \
        return WriteArray(first, sizeof(T), count, stride);                     \
    }
OXA_BINARY_SCALARS(OXA_WRITE)
#undef OXA_WRITE

void BinaryWriter::SerializeValue(bool& value)
{
    Write(10, value);
}

uint32_t BinaryWriter::SerializeValues(bool* first, uint32_t count, uint32_t stride)
{
    return Write(10, first, count, stride);
}

void BinaryWriter::IdentifyLabel(const char* label)
{
    if (Serializer* mirror = GetMirror())
        mirror->Identify(label);
}

void BinaryWriter::BeginBlock()
{
    if (Serializer* mirror = GetMirror())
        mirror->Begin();
}

void BinaryWriter::EndBlock()
{
    if (Serializer* mirror = GetMirror())
        mirror->End();
}

// The swapping writer hands the mirror the value's bits under the unsigned
// type of the same width, then writes a reversed copy; arrays go element by
// element.
#define OXA_SWAP_WRITE(T, U)                                                           \
    void BinarySwapperWriter::SerializeValue(T& value)                                 \
    {                                                                                  \
        U bits = Bits<U>(value);                                                       \
        if (Serializer* mirror = GetMirror())                                          \
            mirror->Serialize(bits);                                                   \
        byteorder::Reverse(&bits, sizeof bits);                                        \
        WriteBytes(&bits, sizeof bits);                                                \
    }                                                                                  \
    uint32_t BinarySwapperWriter::SerializeValues(T* first, uint32_t count, uint32_t stride) \
    {                                                                                  \
        if (Serializer* mirror = GetMirror())                                          \
            mirror->Serialize(reinterpret_cast<U*>(first), count, stride);             \
        if (count == 0 || stride == 0)                                                 \
            return 0;                                                                  \
        const unsigned char* element = reinterpret_cast<const unsigned char*>(first);  \
        for (uint32_t i = 0; i < count; ++i, element += stride) {                      \
            U bits;                                                                    \
            std::memcpy(&bits, element, sizeof bits);                                  \
            byteorder::Reverse(&bits, sizeof bits);                                    \
            WriteBytes(&bits, sizeof bits);                                            \
        }                                                                              \
        return count;                                                                  \
    }
OXA_BINARY_WIDE_SCALARS(OXA_SWAP_WRITE)
#undef OXA_SWAP_WRITE

} // namespace oxa
