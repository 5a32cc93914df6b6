#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <functional>

namespace tavik {

class Resource;

// The children of a resource by name, in ascending byte order of the names.
// The holder only indexes its resources: the resource that owns the holder
// owns what is in it and deletes it.
class ResourceHolder {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    // Transparent order: names are looked up without building a string.
    using Map = oxa::Map<oxa::BasicString, Resource*, std::less<>>;
    using Iterator = Map::const_iterator;

    ResourceHolder() = default;
    ResourceHolder(const ResourceHolder&) = delete;
    ResourceHolder& operator=(const ResourceHolder&) = delete;

    static ResourceHolder* Create() { return new ResourceHolder(); }

    // Indexes the resource under its current name; false (and nothing
    // changes) when the resource is null or the name is already held.
    bool AddResource(Resource* resource);
    // Drops the entry of that name when it holds exactly this resource.
    bool RemoveResource(const Resource* resource);
    // Drops the entry of that name and returns what it held, or null.
    Resource* RemoveResource(const char* name);
    // The resource held under the name, or null.
    Resource* FindResource(const char* name) const;
    Resource* FindResource(const oxa::BasicString& name) const;

    Iterator Begin() const { return m_Resources.begin(); }
    Iterator End() const { return m_Resources.end(); }
    uint32_t GetCount() const { return static_cast<uint32_t>(m_Resources.size()); }
    bool IsEmpty() const { return m_Resources.empty(); }

    // Unloads every held resource, in name order.
    void Unload();

    // Hands the whole index over (for the owner's destruction), leaving the
    // holder empty.
    Map Release();

private:
    Map m_Resources;
};

} // namespace tavik
