#pragma once

// The general allocator's two common paths, inline for its own entry points
// and for the class operators, which call the registry's general allocator
// directly rather than through its virtual table.

#include <base/AllocatorLock.h>
#include <base/HybridAllocator.h>
#include <base/PageManager.h>
#include <base/PoolAllocator.h>

#include "common/src/base/memory/PoolAllocatorPaths.h"

namespace oxa {

inline void* HybridAllocator::MallocInline(uint32_t size)
{
    // Sizes 1 to 256 go to the pool when it is the first part (the range is
    // 0 otherwise), inline on its common path; the rest takes the general
    // route.
    if (size - 1u < m_FirstPoolRange) [[likely]] {
        if (void* block = m_FirstPool->MallocOwnedInRange(size)) [[likely]]
            return block;
    }
    return MallocRouted(size);
}

inline bool HybridAllocator::FreeOwned(const void* block)
{
    // A null block lies outside every page and names no owner.
    const PageManagerPageTable* pageManager = m_PageManager;
    if (!pageManager) [[unlikely]]
        return false;
    const uint8_t slot = pageManager->GetOwnerSlot(block);
    if (slot == m_FirstPoolSlot) [[likely]] {
        m_FirstPool->FreeBlock(block);
        return true;
    }
    return FreeOther(slot, block);
}

} // namespace oxa
