#pragma once

#include <base/GenericSerializer.h>
#include <base/UnknownFormat.h>

namespace oxa {

class InputStream;

class GenericReader : public GenericSerializer<InputStream, Reader> {
public:
    GenericReader(InputStream* stream, Serializer* database) : GenericSerializer(stream, database)
    {
        SetReadsStreamInOrder();
    }

    // Reads the 8-byte header and returns the reader for the byte order it
    // names: the native binary reader for the host's order, the swapping one
    // for the other. Throws UnknownFormat for any other header (the text
    // header included) and for a stream of fewer than 8 bytes. The header is
    // consumed. The caller owns the reader; the reader owns neither the
    // stream nor the mirror. Null when the reader cannot be allocated.
    static Reader* Create(InputStream* stream, Serializer* database);
};

} // namespace oxa
