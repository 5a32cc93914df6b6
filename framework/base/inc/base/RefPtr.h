/*
 * Keeps a RefCounted object alive through a count stored in the object itself, so the pointer
 * needs no control block. Copies and raw pointers go through Take, moves hand the reference over
 * without touching the count, and every release goes through Drop, which leaves the pointer null.
 */
#pragma once

#include <base/RefCounted.h>

#include <cstddef>
#include <utility>

namespace oxa {

// The smart pointer over RefCounted objects: taking a pointer adds a reference,
// letting go releases it (destroying the object at count 1 or less).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // A new object goes from count 0 to 1 here; wrapping the same raw pointer again gives 2, since
    // both share the object's count.
    RefPtr(T* pointer) : m_Pointer(pointer) { Take(); }
    RefPtr(const RefPtr& other) : m_Pointer(other.m_Pointer) { Take(); }
    RefPtr(RefPtr&& other) noexcept : m_Pointer(std::exchange(other.m_Pointer, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : m_Pointer(other.Get()) { Take(); }

    ~RefPtr() { Drop(); }

    RefPtr& operator=(T* pointer)
    {
        // Without this test, reassigning the same object at count 1 would destroy it in Drop
        // before Take.
        if (pointer != m_Pointer) {
            Drop();
            m_Pointer = pointer;
            Take();
        }
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other.m_Pointer; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        // On self-move, Drop would null the pointer and lose the object.
        if (this != &other) {
            Drop();
            m_Pointer = std::exchange(other.m_Pointer, nullptr);
        }
        return *this;
    }

    T* Get() const { return m_Pointer; }
    T* operator->() const { return m_Pointer; }
    T& operator*() const { return *m_Pointer; }
    explicit operator bool() const { return m_Pointer != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.m_Pointer == b.m_Pointer; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.m_Pointer == b; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.m_Pointer == nullptr; }

    // Lets go of the object (releasing it) and holds nothing.
    void Reset() { Drop(); }

private:
    void Take()
    {
        if (m_Pointer)
            m_Pointer->AddRef();
    }
    void Drop()
    {
        // The member is cleared before Release, so a destructor that reaches back to this pointer
        // finds null and cannot release twice.
        if (T* pointer = std::exchange(m_Pointer, nullptr))
            pointer->Release();
    }

    T* m_Pointer = nullptr;
};

} // namespace oxa
