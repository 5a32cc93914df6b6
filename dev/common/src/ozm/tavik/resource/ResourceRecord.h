#pragma once

// A resource's binary record in the host's byte order, as oxa::BinaryReader
// reads it back: alone, as a reader given its class reads it, or as a
// resource file holds it. For the programs that write records of their own
// (tests, benchmarks, fuzzers).

#include <ozm_tavik/Resource.h>

#include <base/BinaryWriter.h>
#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>

#include <cstdint>
#include <string>

namespace tavik {

// The bytes `write` writes through a binary writer in the host's byte order.
template <class Write>
std::string HostOrderBytes(Write&& write)
{
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        write(writer);
    });
}

// The record alone: the resource's fields between the writer's Begin and End.
inline std::string ResourceRecordBytes(Resource& resource)
{
    return HostOrderBytes([&](oxa::BinaryWriter& writer) {
        writer.Begin();
        resource.Serialize(writer);
        writer.End();
    });
}

// A resource file: the stream's header, the class identifier, the record.
inline std::string ResourceFileBytes(uint32_t classId, Resource& resource)
{
    return HostOrderBytes([&](oxa::BinaryWriter& writer) {
        writer.WriteUniqueHeader();
        writer.Serialize(classId);
        writer.Begin();
        resource.Serialize(writer);
        writer.End();
    });
}

} // namespace tavik
