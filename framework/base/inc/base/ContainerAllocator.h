/*
 * Routes the memory of standard containers through the system's allocators and limits each request
 * to what a 32-bit byte count can hold. The container allocator carries a pointer to an allocator,
 * takes blocks from it and returns them to it; the string, vector, list and map types are standard
 * containers built on that. The vector redeclares growing members to check a known count before
 * the base class acts. These hide the base members and do not override them, so calls through a
 * std::vector reference skip the checks.
 */
#pragma once

#include <base/AllocationOperators.h>
#include <base/Allocator.h>
#include <base/Mem.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <list>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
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

    // Lists and maps allocate nodes, not bare elements; this names the allocator type for them,
    // and the converting constructor carries the same pointer over.
    template <class U>
    struct rebind {
        using other = ContainerAllocatorGeneralAlloc<U>;
    };

    ContainerAllocatorGeneralAlloc() : m_Allocator(Mem::GetGeneralAlloc()) {}
    // A null pointer is accepted: allocate then throws and deallocate does nothing.
    explicit ContainerAllocatorGeneralAlloc(Allocator* allocator) : m_Allocator(allocator) {}
    template <class U>
    ContainerAllocatorGeneralAlloc(const ContainerAllocatorGeneralAlloc<U>& other) : m_Allocator(other.GetAllocator())
    {
    }

    T* allocate(std::size_t count)
    {
        // The count is tested before the multiplication. With a 4-byte T the limit is 1073741823;
        // one more element would make 4294967296 bytes, which the cast to 32 bits would turn into
        // 0.
        if (count > max_size() || !m_Allocator)
            throw std::bad_alloc();
        void* block = ClassAllocation::MallocIn(m_Allocator, static_cast<uint32_t>(count * sizeof(T)));
        if (!block) {
            // The hook may return, so the throw after it keeps a null block from reaching the
            // container.
            m_Allocator->vError(Allocator::kMallocFailed);
            throw std::bad_alloc();
        }
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t) noexcept
    {
        if (m_Allocator)
            ClassAllocation::FreeIn(m_Allocator, block);
    }

    // Counted in elements, not bytes.
    static constexpr std::size_t max_size() noexcept { return 0xFFFFFFFFu / sizeof(T); }

    Allocator* GetAllocator() const { return m_Allocator; }

    template <class U>
    bool operator==(const ContainerAllocatorGeneralAlloc<U>& other) const
    {
        // Equal means that either side may free the other's blocks. Move assignment takes the
        // pointer along with the blocks, but copy assignment and swap leave it, so containers with
        // different allocators must not be swapped.
        return m_Allocator == other.GetAllocator();
    }

private:
    Allocator* m_Allocator;
};

using BasicString = std::basic_string<char, std::char_traits<char>, ContainerAllocatorGeneralAlloc<char>>;

// The standard vector over the general allocator. Growth past its maximum
// count raises the length error "vector<T> too long" before anything is
// allocated, whatever member asked for it: counts often come from files.
template <class T>
class Vector : public std::vector<T, ContainerAllocatorGeneralAlloc<T>> {
    using Base = std::vector<T, ContainerAllocatorGeneralAlloc<T>>;

public:
    using typename Base::const_iterator;
    using typename Base::iterator;
    using typename Base::size_type;
    using typename Base::value_type;

    Vector() = default;
    explicit Vector(const ContainerAllocatorGeneralAlloc<T>& allocator) : Base(allocator) {}
    explicit Vector(size_type count) : Base(CheckedCount(count)) {}
    Vector(size_type count, const T& value) : Base(CheckedCount(count), value) {}
    // The category parameter removes this overload for plain integers, so Vector<int>(3, 7) holds
    // three sevens and does not treat 3 and 7 as iterators.
    template <class InputIt, class = typename std::iterator_traits<InputIt>::iterator_category>
    Vector(InputIt first, InputIt last) : Base(first, last)
    {
    }
    Vector(std::initializer_list<T> values) : Base(values) {}
    Vector(const Base& other) : Base(other) {}
    Vector(Base&& other) noexcept : Base(std::move(other)) {}

    void reserve(size_type count) { Base::reserve(CheckedCount(count)); }
    void resize(size_type count) { Base::resize(CheckedCount(count)); }
    void resize(size_type count, const T& value) { Base::resize(CheckedCount(count), value); }
    void assign(size_type count, const T& value) { Base::assign(CheckedCount(count), value); }
    using Base::assign;

    void push_back(const T& value) { Grow(1), Base::push_back(value); }
    // The check runs before the move, so when it throws, both the vector and the caller's value
    // are unchanged.
    void push_back(T&& value) { Grow(1), Base::push_back(std::move(value)); }
    template <class... Args>
    T& emplace_back(Args&&... args)
    {
        Grow(1);
        return Base::emplace_back(std::forward<Args>(args)...);
    }
    template <class... Args>
    iterator emplace(const_iterator position, Args&&... args)
    {
        Grow(1);
        return Base::emplace(position, std::forward<Args>(args)...);
    }
    iterator insert(const_iterator position, const T& value) { return Grow(1), Base::insert(position, value); }
    iterator insert(const_iterator position, T&& value) { return Grow(1), Base::insert(position, std::move(value)); }
    iterator insert(const_iterator position, size_type count, const T& value)
    {
        return Grow(count), Base::insert(position, count, value);
    }
    template <class InputIt, class = typename std::iterator_traits<InputIt>::iterator_category>
    iterator insert(const_iterator position, InputIt first, InputIt last)
    {
        // Only forward iterators can be measured and then walked again. Counting a single-pass
        // range would consume it, so such a range goes to the base class unmeasured.
        if constexpr (std::is_base_of_v<std::forward_iterator_tag,
                                        typename std::iterator_traits<InputIt>::iterator_category>)
            Grow(static_cast<size_type>(std::distance(first, last)));
        return Base::insert(position, first, last);
    }
    iterator insert(const_iterator position, std::initializer_list<T> values)
    {
        return Grow(values.size()), Base::insert(position, values);
    }

private:
    static constexpr size_type kMaxCount = ContainerAllocatorGeneralAlloc<T>::max_size();

    static size_type CheckedCount(size_type count)
    {
        if (count > kMaxCount)
            throw std::length_error("vector<T> too long");
        return count;
    }
    void Grow(size_type added) const
    {
        // Subtracting cannot wrap, because size() stays within kMaxCount, while size() + added
        // could. With room for 3 more, adding 3 passes and adding 4 throws.
        if (added > kMaxCount - this->size())
            throw std::length_error("vector<T> too long");
    }
};

template <class T>
using List = std::list<T, ContainerAllocatorGeneralAlloc<T>>;

// The allocator's value type must be the map's own pair, with the const on Key.
template <class Key, class Value, class Compare = std::less<Key>>
using Map = std::map<Key, Value, Compare, ContainerAllocatorGeneralAlloc<std::pair<const Key, Value>>>;

} // namespace oxa
