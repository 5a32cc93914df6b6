#pragma once

#include <base/GenericReader.h>
#include <base/SerializerOverrides.h>
#include <base/Stream.h>

namespace oxa {

// Reads the binary format in the host's byte order: each value at its natural
// width, nothing between values; labels and blocks read nothing.
//
// A single value that the stream cannot deliver in full raises an
// oxa::Exception ("Unexpected end of the binary data."); array reads return
// the number of whole elements the stream delivered.
class BinaryReader : public GenericReader {
public:
    BinaryReader(InputStream* stream, Serializer* database) : GenericReader(stream, database)
    {
        UseStreamWindow();
    }

    using Serializer::Serialize;

protected:
    OXA_SERIALIZER_ARRAY_OVERRIDES
    OXA_SERIALIZER_SCALAR_OVERRIDES

    // The bool forms; the first argument is ignored.
    void Read(uint32_t, bool& value);
    uint32_t Read(uint32_t, bool* first, uint32_t count, uint32_t stride);

    // `size` bytes or an exception. Inline, so that a value's fixed width
    // becomes a fixed-size copy inside the stream's window.
    void ReadBytes(void* destination, uint32_t size)
    {
        InputStream* stream = GetStream();
        if (!stream || stream->Read(destination, size) != size)
            ThrowUnexpectedEnd();
    }
    [[noreturn]] static void ThrowUnexpectedEnd();
    // Elements of `width` bytes at `stride`, one bulk read when the stride is
    // the width; returns the number of whole elements read.
    uint32_t ReadArray(void* first, uint32_t width, uint32_t count, uint32_t stride);
};

// Reads data written in the other byte order: every 2-, 4- and 8-byte value is
// read as the native reader does, then its bytes are reversed in place.
class BinarySwapperReader : public BinaryReader {
public:
    // Every value is reversed, so none goes straight through the window.
    BinarySwapperReader(InputStream* stream, Serializer* database) : BinaryReader(stream, database)
    {
        ReleaseWindow();
    }

    using BinaryReader::Serialize;

protected:
    OXA_SERIALIZER_WIDE_ARRAY_OVERRIDES
    OXA_SERIALIZER_WIDE_SCALAR_OVERRIDES

private:
    // ReadArray, then the bytes of each element read reversed.
    uint32_t ReadReversed(void* first, uint32_t width, uint32_t count, uint32_t stride);
};

} // namespace oxa
