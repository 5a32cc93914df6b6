#pragma once

// Binary record files as the loader's factories read them back: the unique
// header, the class's identifier, then the record.

#include <base/BinaryWriter.h>
#include <base/StreamMemory.h>

#include <cstdint>
#include <string>

namespace demo {

// The bytes `write` puts through a binary writer.
template <class Write>
std::string BinaryBytes(Write&& write)
{
    oxa::OutputMemoryStream stream;
    {
        oxa::BinaryWriter writer(&stream, nullptr);
        write(writer);
    }
    stream.Flush();
    uint32_t size = 0;
    const uint8_t* data = stream.GetBuffer(size);
    return std::string(data, data + size);
}

// A record the class reads straight after its identifier.
template <class Write>
std::string RecordFile(uint32_t classId, Write&& write)
{
    return BinaryBytes([&](oxa::BinaryWriter& writer) {
        writer.WriteUniqueHeader();
        writer.Serialize(classId);
        write(writer);
    });
}

// A record the class reads as one block.
template <class Write>
std::string BlockRecordFile(uint32_t classId, Write&& write)
{
    return RecordFile(classId, [&](oxa::BinaryWriter& writer) {
        writer.Begin();
        write(writer);
        writer.End();
    });
}

} // namespace demo
