#pragma once

#include <base/ContainerAllocator.h>

#include <algorithm>
#include <cstring>

namespace input::detail {

// What the device and factory lists share.

template <class T>
bool Contains(const oxa::Vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Removes the first occurrence; false when the item is not listed.
template <class T>
bool RemoveFirst(oxa::Vector<T*>& list, const T* item)
{
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

// The first entry, in name order, that refers to the item.
template <class Map, class T>
typename Map::const_iterator FindByValue(const Map& map, const T* item)
{
    return std::find_if(map.begin(), map.end(), [item](const auto& entry) { return entry.second == item; });
}

template <class Map, class T>
const char* NameOf(const Map& map, const T* item)
{
    const auto found = FindByValue(map, item);
    return found == map.end() ? nullptr : found->first.c_str();
}

// Binds the name to the item, replacing an earlier binding of the name.
template <class Map, class T>
void Bind(Map& map, const char* name, T* item)
{
    if (name)
        map.insert_or_assign(oxa::BasicString(name), item);
}

template <class Map>
typename Map::mapped_type Lookup(const Map& map, const char* name)
{
    if (!name)
        return nullptr;
    const auto found = map.find(oxa::BasicString(name));
    return found == map.end() ? nullptr : found->second;
}

// From the position held in `index`, the next entry that `matches`, skipping
// those `isActive` says are active when asked; leaves `index` on it.
template <class T, class IsActive, class Matches>
bool FindNext(const oxa::Vector<T*>& list, uint32_t* index, bool skipActive, IsActive isActive, Matches matches)
{
    for (uint32_t position = *index; position < list.size(); ++position) {
        const T* entry = list[position];
        if (skipActive && isActive(entry))
            continue;
        if (matches(*entry)) {
            *index = position;
            return true;
        }
    }
    return false;
}

inline bool SameName(const oxa::BasicString& name, const char* text)
{
    return text && std::strcmp(name.c_str(), text) == 0;
}

} // namespace input::detail
