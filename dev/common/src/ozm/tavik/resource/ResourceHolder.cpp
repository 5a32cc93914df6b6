/*
 * Maps names to resources, with a flat index of name hashes beside the map while IsIndexed holds;
 * lookups then scan the index, and otherwise search the map. An index in use must have one entry
 * per held resource, so changes to m_Resources also mend, rebuild or empty it. The holder deletes
 * no resource and leaves parent pointers alone: Resource sees to both.
 */
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/ResourceHolder.h>

#include <bit>
#include <cstring>

namespace tavik {

uint64_t ResourceHolder::HashName(std::string_view name)
{
    // Eight bytes at a time, the last word zero-padded, then mixed: names are
    // short, and only equal hashes are compared as names.
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const auto mix = [](uint64_t hash, uint64_t word) {
        hash = (hash ^ word) * kMultiplier;
        return hash ^ (hash >> 29);
    };
    const char* const bytes = name.data();
    const size_t size = name.size();
    // Seeding with the size keeps apart names whose padded words are equal, such as "a" and "a"
    // followed by a NUL. An empty name reads no bytes and hashes to 0.
    uint64_t hash = size * kMultiplier;
    size_t at = 0;
    for (; size - at >= sizeof(uint64_t); at += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        hash = mix(hash, word);
    }
    if (at < size) {
        // The last bytes gathered in a register, as a zero-padded copy would
        // read them: going through memory, the short stores and the word's
        // load cannot be forwarded and stall.
        const char* const tail = bytes + at;
        const size_t rest = size - at;
        uint64_t word = 0;
        // A name of 11 bytes has one full word and a rest of 3: no four-byte read, two bytes into
        // bits 0 to 15, the last byte into bits 16 to 23.
        if constexpr (std::endian::native == std::endian::little) {
            size_t k = 0;
            if (rest & 4) {
                uint32_t four;
                std::memcpy(&four, tail, sizeof four);
                word = four;
                k = 4;
            }
            if (rest & 2) {
                uint16_t two;
                std::memcpy(&two, tail + k, sizeof two);
                word |= static_cast<uint64_t>(two) << (8 * k);
                k += 2;
            }
            if (rest & 1)
                word |= static_cast<uint64_t>(static_cast<unsigned char>(tail[k])) << (8 * k);
        } else {
            // Here the first byte in memory is the word's highest, so it is shifted by 56, the
            // next by 48.
            for (size_t k = 0; k < rest; ++k)
                word |= static_cast<uint64_t>(static_cast<unsigned char>(tail[k])) << (56 - 8 * k);
        }
        hash = mix(hash, word);
    }
    return hash;
}

// Index entries point at the map's own pairs, which must therefore keep their address until
// erased. Without an index, swapping with an empty vector gives up the storage as well, which
// clear() would not.
void ResourceHolder::Reindex()
{
    if (!IsIndexed()) {
        oxa::Vector<IndexEntry>().swap(m_Index);
        return;
    }
    m_Index.clear();
    for (const Map::value_type& held : m_Resources)
        m_Index.push_back({HashName(held.first), &held});
}

// The name becomes the key at this moment, so a held resource must be renamed through
// Resource::SetName. A name already taken gives false and the resource held under it stays.
bool ResourceHolder::AddResource(Resource* resource)
{
    if (!resource)
        return false;
    const auto [added, inserted] = m_Resources.emplace(resource->GetNameString(), resource);
    if (!inserted)
        return false;
    // One entry behind the map means the index was complete before this insertion, so a push is
    // enough; otherwise it is rebuilt or dropped.
    if (IsIndexed() && m_Index.size() + 1 == m_Resources.size())
        m_Index.push_back({HashName(added->first), &*added});
    else
        Reindex();
    return true;
}

void ResourceHolder::Erase(Map::const_iterator found)
{
    // The address is taken before the erase and only compared afterwards. The last index entry
    // fills the gap, as the order of the index does not matter.
    const Map::value_type* entry = &*found;
    m_Resources.erase(found);
    for (size_t i = 0; i < m_Index.size(); ++i) {
        if (m_Index[i].entry == entry) {
            m_Index[i] = m_Index.back();
            m_Index.pop_back();
            break;
        }
    }
    // Back at the size indexed, from a larger one.
    if (IsIndexed() && m_Index.size() != m_Resources.size())
        Reindex();
}

// Goes by identity as well as by name, so a different resource held under the same name stays.
bool ResourceHolder::RemoveResource(const Resource* resource)
{
    if (!resource)
        return false;
    const auto found = m_Resources.find(resource->GetNameString());
    if (found == m_Resources.end() || found->second != resource)
        return false;
    Erase(found);
    return true;
}

// Hands the resource back to the caller with its parent pointer unchanged.
Resource* ResourceHolder::RemoveResource(const char* name)
{
    const auto found = m_Resources.find(name ? name : "");
    if (found == m_Resources.end())
        return nullptr;
    Resource* resource = found->second;
    Erase(found);
    return resource;
}

Resource* ResourceHolder::FindResource(const char* name) const
{
    return FindResource(std::string_view(name ? name : ""));
}

Resource* ResourceHolder::FindResource(const oxa::BasicString& name) const
{
    return FindResource(std::string_view(name));
}

Resource* ResourceHolder::FindResource(std::string_view name) const
{
    if (IsIndexed()) {
        const uint64_t hash = HashName(name);
        for (const IndexEntry& indexed : m_Index) {
            // Different names can share a hash, so a match is confirmed by the name itself.
            if (indexed.hash == hash && indexed.entry->first == name)
                return indexed.entry->second;
        }
        return nullptr;
    }
    const auto found = m_Resources.find(name);
    return found == m_Resources.end() ? nullptr : found->second;
}

void ResourceHolder::Unload()
{
    for (const auto& entry : m_Resources)
        entry.second->Unload();
}

ResourceHolder::Map ResourceHolder::Release()
{
    Map released;
    released.swap(m_Resources);
    // The entries now belong to the returned map, so no pointers to them may stay here.
    m_Index.clear();
    return released;
}

} // namespace tavik
