#pragma once

#include <orvo_loader/ResourceDescriptor.h>

#include <orvo/UserArray.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo_loader {

// The description record of a user array: the instance name (at every
// version), "Size" (values per element), "Type" (1: 4-byte values, any other:
// bytes; only its low byte counts), "NbrElement" and the data bytes, which
// cross the stream unchanged in either byte order.
struct UserArrayHelper : ResourceRecord {
    using ResourceType = orvo::UserArray;

    static bool HasInstanceName(uint32_t) { return true; }

    void Fill(orvo::UserArray& array, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);

    uint32_t m_size = 0;
    orvo::UserArray::Type m_type = orvo::UserArray::TYPE_BYTE;
    uint32_t m_count = 0;
    oxa::RefPtr<orvo::UserArrayData> m_data;
    oxa::Vector<uint8_t> m_read;
};

} // namespace orvo_loader
