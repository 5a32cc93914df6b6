#pragma once

#include <base/Allocator.h>
#include <base/Mem.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace oxa {

// The standard-container allocator of the system: it holds an allocator (the
// general one unless given another) and frees through the allocator it holds.
// The standard containers have no path for a null block, so exhaustion, after
// the allocator's error hook, raises std::bad_alloc here.
template <class T>
class ContainerAllocatorGeneralAlloc {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using propagate_on_container_move_assignment = std::true_type;
    using is_always_equal = std::false_type;

    template <class U>
    struct rebind {
        using other = ContainerAllocatorGeneralAlloc<U>;
    };

    ContainerAllocatorGeneralAlloc() : m_Allocator(Mem::GetGeneralAlloc()) {}
    explicit ContainerAllocatorGeneralAlloc(Allocator* allocator) : m_Allocator(allocator) {}
    template <class U>
    ContainerAllocatorGeneralAlloc(const ContainerAllocatorGeneralAlloc<U>& other) : m_Allocator(other.GetAllocator())
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > max_size() || !m_Allocator)
            throw std::bad_alloc();
        void* block = m_Allocator->MallocNoThrow(static_cast<uint32_t>(count * sizeof(T)));
        if (!block) {
            m_Allocator->vError(Allocator::kMallocFailed);
            throw std::bad_alloc();
        }
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t) noexcept
    {
        if (m_Allocator)
            m_Allocator->Free(block);
    }

    std::size_t max_size() const noexcept { return 0xFFFFFFFFu / sizeof(T); }

    Allocator* GetAllocator() const { return m_Allocator; }

    template <class U>
    bool operator==(const ContainerAllocatorGeneralAlloc<U>& other) const
    {
        return m_Allocator == other.GetAllocator();
    }

private:
    Allocator* m_Allocator;
};

using BasicString = std::basic_string<char, std::char_traits<char>, ContainerAllocatorGeneralAlloc<char>>;

template <class T>
using Vector = std::vector<T, ContainerAllocatorGeneralAlloc<T>>;

template <class T>
using List = std::list<T, ContainerAllocatorGeneralAlloc<T>>;

template <class Key, class Value, class Compare = std::less<Key>>
using Map = std::map<Key, Value, Compare, ContainerAllocatorGeneralAlloc<std::pair<const Key, Value>>>;

} // namespace oxa
