#pragma once

#include <base/AllocationOperators.h>
#include <base/RefCounted.h>

namespace orvo {

class Resource;

// Refills a resource's contents when asked (a texture reloaded from its file,
// refreshed from a video...). Counted, but neither named nor registered: it
// is a helper of the resource that keeps it.
class ResourceUpdater : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    ResourceUpdater() = default;
    ResourceUpdater(const ResourceUpdater&) = delete;
    ResourceUpdater& operator=(const ResourceUpdater&) = delete;
    ~ResourceUpdater() override = default;

    virtual void Update(Resource* resource) = 0;
};

} // namespace orvo
