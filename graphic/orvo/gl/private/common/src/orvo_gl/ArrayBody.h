#pragma once

#include <orvo_api/Array.h>

#include <base/AllocationOperators.h>

#include <cstdint>

namespace orvo_api {

// A block of the general allocator, freed with its owner. A failed
// allocation goes to the allocator's error hook and leaves the block empty.
class MemoryBlock {
public:
    MemoryBlock() = default;
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;
    ~MemoryBlock() { Release(); }

    // Replaces the block by one of `size` bytes; 0 bytes make no block.
    void* Allocate(uint32_t size);
    void Release();

    void* Get() const { return m_address; }
    uint32_t GetSize() const { return m_size; }

private:
    void* m_address = nullptr;
    uint32_t m_size = 0;
};

// What OpenGL is told about a client-side array: the arguments of
// glVertexPointer and its siblings. A null address means no array.
struct GLArrayRecord {
    int32_t components = 0;
    uint32_t type = 0;
    int32_t stride = 0;
    // For colours: every alpha of the copy is 255.
    bool opaque = false;
    const void* address = nullptr;
};

// The OpenGL array's data: the elements the core array writes, and the copy
// converted to what OpenGL reads, refreshed by ModifyEnd. The draw objects
// read `gl` and, to skin, the elements.
struct ArrayVertex::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    // What ModifyEnd makes of the elements; found from the object's class at
    // the first ModifyEnd (its constructor is the base's).
    enum class Kind : uint8_t { Unknown, Index, Position, Normal, Color, TexCoord, SystemOnly };

    // A copy of up to this many bytes lies in the body, right after its
    // record (`smallCopy`); a larger one in `glData`.
    static constexpr uint32_t kSmallCopyBytes = 64;

    MemoryBlock data;
    MemoryBlock glData;
    // A draw reads the record and OpenGL the copy: for the small arrays of
    // small draws the two then share a line. The general allocator serves a
    // body of 128 bytes from a page of such blocks after a 32-byte header,
    // so that the record starts a line and a copy of up to 40 bytes ends on
    // it.
    GLArrayRecord gl;
    alignas(8) uint8_t smallCopy[kSmallCopyBytes];
    // Elements in the OpenGL copy.
    uint32_t glCount = 0;
    Kind kind = Kind::Unknown;
};
static_assert(sizeof(ArrayVertex::Body) == 128, "the placement of the record and the small copy counts on it");

} // namespace orvo_api
