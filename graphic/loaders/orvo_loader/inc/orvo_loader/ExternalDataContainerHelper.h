#pragma once

#include <orvo_loader/ResourceDescriptor.h>

#include <orvo/ExternalDataContainer.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo_loader {

// The description record of an external-data container: the instance name,
// "NumberOfExternalData", then each item as a reference labelled
// "ExternalData", stored through the descriptor its own class registered.
// An empty slot is stored unset and read back as an empty slot.
struct ExternalDataContainerHelper : ResourceRecord {
    using ResourceType = orvo::ExternalDataContainer;

    void Fill(orvo::ExternalDataContainer& container, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);

    uint32_t m_count = 0;
    oxa::Vector<oxa::RefPtr<orvo::ExternalData>> m_items;
};

} // namespace orvo_loader
