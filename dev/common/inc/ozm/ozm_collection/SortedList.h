/*
 * Wraps an ordered map behind lookups that differ in how they treat a missing key: Contains and
 * Remove answer false, Find answers null and GetValue throws. The values stay in the one map
 * member, so the references, pointers and iterators handed out lead straight into it.
 */
#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Exception.h>

#include <functional>
#include <utility>

namespace ozm_collection {

// A map kept in key order. GetValue of a missing key throws; Find answers
// null instead, for the lookups that test first.
template <class Key, class Value, class Compare = std::less<Key>>
class SortedList {
    using MapType = oxa::Map<Key, Value, Compare>;

public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    using iterator = typename MapType::iterator;
    using const_iterator = typename MapType::const_iterator;

    // The declared destructor would suppress the implicit moves, and declared moves would delete
    // the implicit copies, so the whole set is spelled out.
    SortedList() = default;
    SortedList(const SortedList&) = default;
    SortedList& operator=(const SortedList&) = default;
    SortedList(SortedList&&) = default;
    SortedList& operator=(SortedList&&) = default;
    virtual ~SortedList() = default;

    // The default std::less<Key> compares Key objects, so a K of another type must convert to Key.
    template <class K>
    bool Contains(const K& key) const
    {
        return m_Map.find(key) != m_Map.end();
    }

    template <class K>
    Value& GetValue(const K& key)
    {
        auto found = m_Map.find(key);
        if (found == m_Map.end())
            throw oxa::Exception("SortedList Exception: Key not found.");
        return found->second;
    }
    template <class K>
    const Value& GetValue(const K& key) const
    {
        // Shares the search and the throw with the non-const form, which changes nothing in the
        // map.
        return const_cast<SortedList*>(this)->GetValue(key);
    }

    template <class K>
    Value* Find(const K& key)
    {
        auto found = m_Map.find(key);
        return found == m_Map.end() ? nullptr : &found->second;
    }
    template <class K>
    const Value* Find(const K& key) const
    {
        auto found = m_Map.find(key);
        return found == m_Map.end() ? nullptr : &found->second;
    }

    // Adds the key or replaces the value stored under it.
    void SetValue(const Key& key, Value value) { m_Map.insert_or_assign(key, std::move(value)); }

    template <class K>
    bool Remove(const K& key)
    {
        auto found = m_Map.find(key);
        if (found == m_Map.end())
            return false;
        // Erasing by iterator saves a second search; pointers and references to this value dangle
        // afterwards.
        m_Map.erase(found);
        return true;
    }

    void Clear() { m_Map.clear(); }
    uint32_t GetSize() const { return static_cast<uint32_t>(m_Map.size()); }
    bool IsEmpty() const { return m_Map.empty(); }

    iterator begin() { return m_Map.begin(); }
    iterator end() { return m_Map.end(); }
    const_iterator begin() const { return m_Map.begin(); }
    const_iterator end() const { return m_Map.end(); }

private:
    MapType m_Map;
};

} // namespace ozm_collection
