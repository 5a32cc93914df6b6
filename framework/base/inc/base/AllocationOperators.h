/*
 * Gives a class its own new and delete through one of two macros placed in its body, each a set of
 * thin static operators that forward to ClassAllocation. Under the general macro, new draws on the
 * general allocator or on one passed as a placement argument, and delete works from the block
 * alone, so nobody has to remember which allocator served it. Under the native macro both
 * directions stay on the native heap. Either macro begins with a public label, so members written
 * after it are public until the next access label.
 */
#pragma once

#include <base/Allocator.h>

#include <cstddef>
#include <cstdint>

namespace oxa {

// The bodies of the class-level allocation operators. A failed allocation calls
// the allocator's error hook and yields null; the operators are noexcept so
// that a new-expression checks for null before it constructs.
struct ClassAllocation {
    // Serves the forms of the general macro that name no allocator; the text and number some of
    // them accept are dropped before this call. The size comes from the new-expression: for a
    // class derived from the one holding the macro it is the derived size, and for an array it may
    // include room for the element count. On null the constructor is skipped and the whole
    // expression yields null, so callers have to test the pointer instead of catching
    // std::bad_alloc.
    static void* GeneralNew(std::size_t size) noexcept;
    // Reached by new (allocator) T and its array form. The argument has to be typed as an
    // Allocator pointer: a void pointer selects the in-place operator, which returns the address
    // unchanged and allocates nothing. The delete overloads with matching extra arguments are
    // there for a constructor that throws: the language then calls the overload matching the new
    // that was used, and without one the block would stay allocated. They ignore the allocator,
    // since GeneralDelete finds the owner itself.
    static void* NewFrom(std::size_t size, Allocator* allocator) noexcept;
    // Frees through the allocator that owns the block's pages; a block that no
    // allocator owns came from the native heap.
    static void GeneralDelete(void* block) noexcept;
    // Blocks from here go back through NativeDelete. Operators declared in a class hide the global
    // ones, so with either macro new (std::nothrow) T and in-place array new do not compile unless
    // written with a leading ::. The class operators apply to new T and std::make_unique, but not
    // to std::make_shared or to the elements of a std::vector, whose storage comes from the
    // standard allocator.
    static void* NativeNew(std::size_t size) noexcept;
    // Takes every delete of the native macro except the one paired with in-place new, which is
    // empty because that memory belongs to the caller. An object built in place is therefore ended
    // by calling its destructor; a delete-expression would hand the address to the heap. The
    // language leaves open whether deleting a null pointer calls the operator, so null has to be
    // accepted here as well as in GeneralDelete.
    static void NativeDelete(void* block) noexcept;

    // `MallocNoThrow` and `Free` of a given allocator (not null), for the
    // container allocator: the general allocator's own paths directly when
    // it is the allocator given, as in the operators above.
    static void* MallocIn(Allocator* allocator, uint32_t size) noexcept;
    // The caller names the allocator, so a container has to keep that pointer for as long as it
    // holds blocks from MallocIn. Neither macro uses this pair. MallocIn takes a 32-bit size where
    // the operators take std::size_t, so a count times an element size has to be checked before
    // the call: 1073741825 elements of 4 bytes are 4294967300 bytes, which would arrive as 4. The
    // const parameter lets a pointer to const data be freed without a cast.
    static void FreeIn(Allocator* allocator, const void* block) noexcept;
};

} // namespace oxa

// The general form: new from the general allocator (or from a given one),
// delete through the block's owner whatever allocator served it.
#define OXA_GENERAL_ALLOCATION_OPERATORS                                                                   \
public:                                                                                                    \
    static void* operator new(std::size_t size) noexcept { return ::oxa::ClassAllocation::GeneralNew(size); } \
    static void* operator new[](std::size_t size) noexcept { return ::oxa::ClassAllocation::GeneralNew(size); } \
    static void* operator new(std::size_t size, const char*, int) noexcept                                 \
    {                                                                                                      \
        return ::oxa::ClassAllocation::GeneralNew(size);                                                   \
    }                                                                                                      \
    static void* operator new[](std::size_t size, const char*, int) noexcept                               \
    {                                                                                                      \
        return ::oxa::ClassAllocation::GeneralNew(size);                                                   \
    }                                                                                                      \
    static void* operator new(std::size_t size, ::oxa::Allocator* allocator) noexcept                      \
    {                                                                                                      \
        return ::oxa::ClassAllocation::NewFrom(size, allocator);                                           \
    }                                                                                                      \
    static void* operator new[](std::size_t size, ::oxa::Allocator* allocator) noexcept                    \
    {                                                                                                      \
        return ::oxa::ClassAllocation::NewFrom(size, allocator);                                           \
    }                                                                                                      \
    static void* operator new(std::size_t size, ::oxa::Allocator* allocator, const char*, int) noexcept    \
    {                                                                                                      \
        return ::oxa::ClassAllocation::NewFrom(size, allocator);                                           \
    }                                                                                                      \
    static void* operator new[](std::size_t size, ::oxa::Allocator* allocator, const char*, int) noexcept  \
    {                                                                                                      \
        return ::oxa::ClassAllocation::NewFrom(size, allocator);                                           \
    }                                                                                                      \
    static void* operator new(std::size_t, void* place) noexcept { return place; }                         \
    static void operator delete(void* block) noexcept { ::oxa::ClassAllocation::GeneralDelete(block); }    \
    static void operator delete[](void* block) noexcept { ::oxa::ClassAllocation::GeneralDelete(block); }  \
    static void operator delete(void* block, const char*, int) noexcept                                    \
    {                                                                                                      \
        ::oxa::ClassAllocation::GeneralDelete(block);                                                      \
    }                                                                                                      \
    static void operator delete[](void* block, const char*, int) noexcept                                  \
    {                                                                                                      \
        ::oxa::ClassAllocation::GeneralDelete(block);                                                      \
    }                                                                                                      \
    static void operator delete(void* block, ::oxa::Allocator*) noexcept                                   \
    {                                                                                                      \
        ::oxa::ClassAllocation::GeneralDelete(block);                                                      \
    }                                                                                                      \
    static void operator delete[](void* block, ::oxa::Allocator*) noexcept                                 \
    {                                                                                                      \
        ::oxa::ClassAllocation::GeneralDelete(block);                                                      \
    }                                                                                                      \
    static void operator delete(void* block, ::oxa::Allocator*, const char*, int) noexcept                 \
    {                                                                                                      \
        ::oxa::ClassAllocation::GeneralDelete(block);                                                      \
    }                                                                                                      \
    static void operator delete[](void* block, ::oxa::Allocator*, const char*, int) noexcept               \
    {                                                                                                      \
        ::oxa::ClassAllocation::GeneralDelete(block);                                                      \
    }                                                                                                      \
    static void operator delete(void*, void*) noexcept {}

// The native form, for the few classes that must not depend on the paged
// allocators (output devices, the thread manager): the native heap both ways.
#define OXA_NATIVE_ALLOCATION_OPERATORS                                                                    \
public:                                                                                                    \
    static void* operator new(std::size_t size) noexcept { return ::oxa::ClassAllocation::NativeNew(size); } \
    static void* operator new[](std::size_t size) noexcept { return ::oxa::ClassAllocation::NativeNew(size); } \
    static void* operator new(std::size_t size, const char*, int) noexcept                                 \
    {                                                                                                      \
        return ::oxa::ClassAllocation::NativeNew(size);                                                    \
    }                                                                                                      \
    static void* operator new[](std::size_t size, const char*, int) noexcept                               \
    {                                                                                                      \
        return ::oxa::ClassAllocation::NativeNew(size);                                                    \
    }                                                                                                      \
    static void* operator new(std::size_t, void* place) noexcept { return place; }                         \
    static void operator delete(void* block) noexcept { ::oxa::ClassAllocation::NativeDelete(block); }     \
    static void operator delete[](void* block) noexcept { ::oxa::ClassAllocation::NativeDelete(block); }   \
    static void operator delete(void* block, const char*, int) noexcept                                    \
    {                                                                                                      \
        ::oxa::ClassAllocation::NativeDelete(block);                                                       \
    }                                                                                                      \
    static void operator delete[](void* block, const char*, int) noexcept                                  \
    {                                                                                                      \
        ::oxa::ClassAllocation::NativeDelete(block);                                                       \
    }                                                                                                      \
    static void operator delete(void*, void*) noexcept {}
