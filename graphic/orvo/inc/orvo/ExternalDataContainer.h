#pragma once

#include <orvo/ExternalData.h>

#include <orvo_base/Resource.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo {

// The external data of one object, in the order of attachment, each entry
// held by a counted reference. Clones of the owner share the container.
class ExternalDataContainer : public Resource {
public:
    // An empty container; null when memory is out.
    static ExternalDataContainer* Create() { return new ExternalDataContainer; }

    static const char* ClassName() { return "orvo::ExternalDataContainer"; }
    const char* GetClassName() const override { return ClassName(); }
    // The container itself whatever the kind.
    Resource* Clone(EnumCloneType) override { return this; }

    // Appends `data`; the same object may be held more than once. Null
    // appends an empty slot (a stored container keeps its slots as they
    // were), which the lookups by identifier pass over.
    void AddExternalData(ExternalData* data);
    uint32_t GetExternalDataNb() const { return static_cast<uint32_t>(m_externalData.size()); }
    // `index` must lie below GetExternalDataNb(); null for an empty slot.
    ExternalData* GetExternalData(uint32_t index) const { return m_externalData[index].Get(); }
    // The first entry of that class identifier, or null.
    ExternalData* GetExternalDataFromId(uint32_t classID) const;
    // Remove the first entry holding that object, or of that class
    // identifier; the last entry takes its place. Nothing when none matches.
    void RemoveExternalData(ExternalData* data);
    void RemoveExternalDataFromId(uint32_t classID);

private:
    ExternalDataContainer() = default;
    ~ExternalDataContainer() override = default;

    void RemoveAt(std::size_t index);

    oxa::Vector<oxa::RefPtr<ExternalData>> m_externalData;
};

} // namespace orvo
