#pragma once

#include <orvo_loader/ResourceDescriptor.h>

#include <orvo/UserArray.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace orvo_loader {

// The description record of a user array: the instance name (at every
// version), "Size" (values per element), "Type" (1: 4-byte values, any other:
// bytes), "NbrElement" and the data bytes, which cross the stream unchanged
// in either byte order.
//
// The rendering core keeps a user array as elements of a byte size, not as
// values of a type: an element size that is a multiple of 4 is written as
// type 1 with size / 4 values, any other as type 0 with size byte values;
// reading gives elements of Size × (4 for type 1, else 1) bytes.
struct UserArrayHelper : ResourceRecord {
    using ResourceType = orvo::UserArray;

    static bool HasInstanceName(uint32_t) { return true; }
    // Bytes per value of a stored type: 4 for type 1, 1 for every other.
    static uint32_t SizeOf(uint8_t type) { return type == 1 ? 4u : 1u; }

    void Fill(orvo::UserArray& array, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);

    uint32_t m_size = 0;
    uint8_t m_type = 0;
    uint32_t m_count = 0;
    const uint8_t* m_data = nullptr;
    oxa::Vector<uint8_t> m_read;
};

} // namespace orvo_loader
