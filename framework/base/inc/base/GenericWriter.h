#pragma once

#include <base/GenericSerializer.h>

namespace oxa {

class OutputStream;

class GenericWriter : public GenericSerializer<OutputStream, Writer> {
public:
    GenericWriter(OutputStream* stream, Serializer* database) : GenericSerializer(stream, database) {}
    // Flushes the stream, so that bytes still held in its window reach the
    // provider; the stream stays open and belongs to the caller.
    ~GenericWriter() override;

    // The eight characters naming the writer's format.
    virtual const char* GetUniqueHeader() const = 0;
};

} // namespace oxa
