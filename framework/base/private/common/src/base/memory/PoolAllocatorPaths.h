#pragma once

// The two common paths of the pool, allocating and freeing one block with the
// lock held, inline for the pool itself and for the general allocator that
// routes small blocks to it without a call in between.

#include <base/PageRange.h>
#include <base/PoolAllocator.h>

namespace oxa {

namespace pool_paths {

inline uint32_t ClassIndex(uint32_t blockSize) { return (blockSize >> 4) - 1; }

template <class T>
T* At(uint32_t offset)
{
    return PageRange::FromOffset<T>(offset);
}

} // namespace pool_paths

inline void* PoolAllocator::MallocLocked(uint32_t size)
{
    // Larger requests are outside the pool's range.
    if (size - 1u >= kMaxBlockSize)
        return nullptr;
    SizeClass* sizeClass = &m_Classes[(size - 1u) >> 4];
    PageHeader* page = pool_paths::At<PageHeader>(sizeClass->freeFirst);
    if (!page) [[unlikely]] {
        page = NewPage(sizeClass);
        if (!page)
            return nullptr;
    }

    const uint32_t blockSize = page->blockSize;
    FreeRun* run = pool_paths::At<FreeRun>(page->freeRuns);
    ++page->allocated;
    if (run->count > 1) {
        FreeRun* rest = reinterpret_cast<FreeRun*>(reinterpret_cast<char*>(run) + blockSize);
        rest->next = run->next;
        rest->count = run->count - 1;
        page->freeRuns = PageRange::ToOffset(rest);
    } else {
        page->freeRuns = run->next;
    }
    sizeClass->usage.AddAllocation(blockSize, blockSize);
    m_Total.AddAllocation(blockSize, blockSize);
    if (!page->freeRuns) [[unlikely]] {
        PageFilled(*sizeClass, page);
        return run;
    }
    // The next request of this class reads the page's new first free run:
    // start loading it now, so that it is in the cache by then rather than
    // being waited for.
    __builtin_prefetch(pool_paths::At<FreeRun>(page->freeRuns), 1);
    return run;
}

inline void PoolAllocator::FreeLocked(const void* block)
{
    if (!block)
        return;
    PageHeader* page = PageOf(block);
    const uint32_t blockSize = page->blockSize;
    SizeClass& sizeClass = m_Classes[pool_paths::ClassIndex(blockSize)];
    for (AllocatorUsageRecord* usage : {&sizeClass.usage, &m_Total}) {
        --usage->allocations;
        usage->requestedBytes -= blockSize;
        usage->usedBytes -= blockSize;
    }
    const bool wasFull = page->freeRuns == 0;
    FreeRun* run = static_cast<FreeRun*>(const_cast<void*>(block));
    run->next = page->freeRuns;
    run->count = 1;
    page->freeRuns = PageRange::ToOffset(run);
    --page->allocated;
    if (wasFull) [[unlikely]]
        PageUnfilled(sizeClass, page);
    else if (page->allocated == 0) [[unlikely]]
        ReleasePage(sizeClass, page);
}

} // namespace oxa
