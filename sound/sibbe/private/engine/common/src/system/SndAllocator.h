#pragma once

#include <sibbe/SndSystem.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <new>
#include <vector>

// A standard allocator over the game's memory functions, so that the engine's
// containers take their memory where the game accounts for it.
template <class T>
class SndAllocator {
public:
    using value_type = T;

    SndAllocator() = default;
    template <class U>
    SndAllocator(const SndAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > std::numeric_limits<uint32_t>::max() / sizeof(T))
            throw std::bad_alloc();
        void* pvBlock = SND_fn_pvMallocSnd(static_cast<uint32_t>(n * sizeof(T)));
        if (!pvBlock)
            throw std::bad_alloc();
        return static_cast<T*>(pvBlock);
    }
    void deallocate(T* p, std::size_t) noexcept { SND_fn_vFreeSnd(p); }

    template <class U>
    friend bool operator==(const SndAllocator&, const SndAllocator<U>&) noexcept
    {
        return true;
    }
};

// Objects of the engine's own take their memory from the game's functions as
// well: a class lists this in its body (a derived class inherits it).
#define SND_M_ALLOCATION_OPERATORS                                                                                    \
    static void* operator new(std::size_t ulSize) { return SndAllocator<unsigned char>().allocate(ulSize); }         \
    static void operator delete(void* pvBlock) noexcept { SND_fn_vFreeSnd(pvBlock); }

template <class T>
using SndVector = std::vector<T, SndAllocator<T>>;
template <class T>
using SndDeque = std::deque<T, SndAllocator<T>>;
