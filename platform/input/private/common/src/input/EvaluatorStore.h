#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstddef>
#include <memory>

namespace input {

// Where a catalog's evaluators live: each one is placed right after the one
// created before it, in blocks that never move. A bunch of evaluators of one
// kind created together (the bindings, then the presses over them, ...) is
// then one stretch of memory, which the frame's walk steps through by the
// class's size instead of reading each evaluator's address from a list.
// Evaluators stay until the store goes with its catalog.
class EvaluatorStore {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    // What every object is aligned to: evaluators need no more than a
    // pointer's alignment, and objects of one size then follow one another
    // without gaps.
    static constexpr std::size_t kAlignment = alignof(void*);

    // Room for an object of `size` bytes, aligned to `kAlignment`; null
    // when memory is exhausted.
    void* Allocate(std::size_t size);
    // Whether the object lies in one of the store's blocks.
    bool Holds(const void* object) const;
    // Takes over every block of the other store, whose evaluators a merge
    // gives to this store's catalog; false (and nothing taken) when memory
    // is exhausted.
    bool Adopt(EvaluatorStore& other);

private:
    struct Block {
        OXA_GENERAL_ALLOCATION_OPERATORS
        oxa::Vector<std::byte> bytes;
        std::size_t begin = 0; // the first offset on a cache line
        std::size_t used = 0;  // from `begin`
    };

    bool Add(std::size_t size);

    oxa::Vector<std::unique_ptr<Block>> m_blocks;
    // Each new block is twice the last one's size, up to a limit: small
    // catalogs stay small, and big runs seldom cross a block's end.
    std::size_t m_nextBlockSize = 0;
};

} // namespace input
