#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <functional>
#include <string_view>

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
    Resource* FindResource(std::string_view name) const;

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
    // A holder of a few children also keeps each entry with a hash of its
    // name in one array: a lookup scans the hashes side by side and reads one
    // entry, where the tree would visit a node per comparison, each its own
    // allocation. Paths are looked up one holder per part, and most holders
    // are small; larger ones use the tree alone.
    static constexpr uint32_t kIndexedCount = 32;
    struct IndexEntry {
        uint64_t hash;
        const Map::value_type* entry;
    };
    static uint64_t HashName(std::string_view name);
    // Indexes every entry again, or none in a larger holder.
    void Reindex();
    // Takes the entry out of the tree and of the index.
    void Erase(Map::const_iterator found);
    // Entries are indexed while the holder has at most kIndexedCount.
    bool IsIndexed() const { return m_Resources.size() <= kIndexedCount; }

    Map m_Resources;
    oxa::Vector<IndexEntry> m_Index;
};

} // namespace tavik
