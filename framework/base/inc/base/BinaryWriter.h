#pragma once

#include <base/GenericWriter.h>
#include <base/SerializerOverrides.h>

namespace oxa {

// Writes the binary format in the host's byte order: each value at its
// natural width, nothing between values; labels and blocks write nothing. The
// 8-byte header is written only by WriteUniqueHeader, which the owner of the
// pass calls before the first value.
class BinaryWriter : public GenericWriter {
public:
    BinaryWriter(OutputStream* stream, Serializer* database) : GenericWriter(stream, database)
    {
        UseStreamWindow();
    }

    // The header of the host's byte order: "oxa/b0-l" on a little-endian host.
    static const char* GetHeader();
    const char* GetUniqueHeader() const override;
    // Writes the eight characters of GetUniqueHeader(), no terminator.
    void WriteUniqueHeader();

    using Serializer::Serialize;

protected:
    OXA_SERIALIZER_ARRAY_OVERRIDES
    OXA_SERIALIZER_SCALAR_OVERRIDES

    // The bool forms; the first argument is ignored.
    void Write(uint32_t, bool& value);
    uint32_t Write(uint32_t, bool* first, uint32_t count, uint32_t stride);

    // Throws when the stream takes fewer than `size` bytes.
    void WriteBytes(const void* source, uint32_t size);
    // Elements of `width` bytes at `stride`, one bulk write when the stride is
    // the width; returns the number of whole elements written.
    uint32_t WriteArray(const void* first, uint32_t width, uint32_t count, uint32_t stride);
};

// Writes data in the other byte order: every 2-, 4- and 8-byte value is
// written reversed, arrays element by element.
class BinarySwapperWriter : public BinaryWriter {
public:
    // Every value is reversed, so none goes straight through the window.
    BinarySwapperWriter(OutputStream* stream, Serializer* database) : BinaryWriter(stream, database)
    {
        ReleaseWindow();
    }

    // The header of the other byte order: "oxa/b0-b" on a little-endian host.
    static const char* GetHeader();
    const char* GetUniqueHeader() const override;

    using BinaryWriter::Serialize;

protected:
    OXA_SERIALIZER_WIDE_ARRAY_OVERRIDES
    OXA_SERIALIZER_WIDE_SCALAR_OVERRIDES
};

} // namespace oxa
