#pragma once

// The two common paths of the pool, allocating and freeing one block with the
// lock held, inline for the pool itself and for the general allocator that
// routes small blocks to it without a call in between.

#include <base/PageRange.h>
#include <base/PoolAllocator.h>

#include <cstddef>
#include <cstring>

namespace oxa {

namespace pool_paths {

inline uint32_t ClassIndex(uint32_t blockSize) { return (blockSize >> 4) - 1; }

// All bits set when `condition` holds, else 0: a mask for choosing between
// two values without a branch.
inline uint32_t AllOnesIf(bool condition) { return 0u - static_cast<uint32_t>(condition); }

template <class T>
T* At(uint32_t offset)
{
    return PageRange::FromOffset<T>(offset);
}

// The four current counters from the pages on (pages, allocations,
// requested and used bytes) and their four peaks lie side by side in a usage
// record: one allocation or free changes them as one vector, without a
// branch per counter. The pages do not change here, and their peak is never
// below them, so taking the larger of each pair leaves that peak as it is.
using Counters = uint32_t __attribute__((vector_size(16)));
static_assert(offsetof(AllocatorUsageRecord, allocations) == offsetof(AllocatorUsageRecord, pages) + 4 &&
              offsetof(AllocatorUsageRecord, requestedBytes) == offsetof(AllocatorUsageRecord, pages) + 8 &&
              offsetof(AllocatorUsageRecord, usedBytes) == offsetof(AllocatorUsageRecord, pages) + 12);
static_assert(offsetof(AllocatorUsageRecord, peakAllocations) == offsetof(AllocatorUsageRecord, peakPages) + 4 &&
              offsetof(AllocatorUsageRecord, peakRequestedBytes) == offsetof(AllocatorUsageRecord, peakPages) + 8 &&
              offsetof(AllocatorUsageRecord, peakUsedBytes) == offsetof(AllocatorUsageRecord, peakPages) + 12);

inline void CountAllocation(AllocatorUsageRecord& usage, Counters change)
{
    Counters current;
    Counters peak;
    std::memcpy(&current, &usage.pages, sizeof(current));
    std::memcpy(&peak, &usage.peakPages, sizeof(peak));
    current += change;
    const Counters rose = reinterpret_cast<Counters>(current > peak);
    peak = (current & rose) | (peak & ~rose);
    std::memcpy(&usage.pages, &current, sizeof(current));
    std::memcpy(&usage.peakPages, &peak, sizeof(peak));
}

inline void CountFree(AllocatorUsageRecord& usage, Counters change)
{
    Counters current;
    std::memcpy(&current, &usage.pages, sizeof(current));
    current -= change;
    std::memcpy(&usage.pages, &current, sizeof(current));
}

} // namespace pool_paths

inline void* PoolAllocator::MallocLocked(uint32_t size)
{
    // Larger requests are outside the pool's range.
    if (size - 1u >= kMaxBlockSize) [[unlikely]]
        return nullptr;
    SizeClass* sizeClass = &m_Classes[(size - 1u) >> 4];
    const uint32_t runOffset = sizeClass->firstRun;
    if (!runOffset) [[unlikely]]
        return MallocFromNewPage(sizeClass);
    return TakeBlock(sizeClass, runOffset);
}

inline void* PoolAllocator::TakeBlock(SizeClass* sizeClass, uint32_t runOffset)
{
    char* const base = PageRange::Base();
    FreeRun* run = reinterpret_cast<FreeRun*>(base + runOffset);
    PageHeader* page = PageOf(run);
    const uint32_t blockSize = sizeClass->blockSize;
    const uint32_t count = run->count;
    const uint32_t next = run->next;

    // The rest of a run of several blocks starts at the next block and stays
    // first; a run of one block gives way to the next run. Whether the run
    // goes on follows no pattern, so both outcomes take the same path: a run
    // of one block writes its (empty) rest into the block itself, which is
    // the caller's from now on and holds nothing it may rely on.
    const uint32_t split = pool_paths::AllOnesIf(count > 1);
    const uint32_t head = next ^ (((runOffset + blockSize) ^ next) & split);
    FreeRun* rest = reinterpret_cast<FreeRun*>(reinterpret_cast<char*>(run) + (blockSize & split));
    rest->next = next;
    rest->count = count - 1;
    page->freeRuns = head;
    sizeClass->firstRun = head;
    ++page->allocated;

    const pool_paths::Counters change = {0, 1, blockSize, blockSize};
    pool_paths::CountAllocation(sizeClass->usage, change);
    pool_paths::CountAllocation(m_Total, change);
    if (!head) [[unlikely]]
        return PageFilled(*sizeClass, page, run);
    // The next request of this class reads the page's new first free run:
    // start loading it now, so that it is in the cache by then rather than
    // being waited for.
    __builtin_prefetch(base + head, 1);
    return run;
}

inline void PoolAllocator::FreeLocked(const void* block)
{
    if (block)
        FreeBlockLocked(block);
}

inline void PoolAllocator::FreeBlockLocked(const void* block)
{
    PageHeader* page = PageOf(block);
    const uint32_t blockSize = page->blockSize;
    SizeClass& sizeClass = m_Classes[pool_paths::ClassIndex(blockSize)];
    const pool_paths::Counters change = {0, 1, blockSize, blockSize};
    pool_paths::CountFree(sizeClass.usage, change);
    pool_paths::CountFree(m_Total, change);
    const uint32_t head = page->freeRuns;
    FreeRun* run = static_cast<FreeRun*>(const_cast<void*>(block));
    const uint32_t runOffset = static_cast<uint32_t>(reinterpret_cast<char*>(run) - PageRange::Base());
    run->next = head;
    run->count = 1;
    page->freeRuns = runOffset;
    const uint32_t allocated = page->allocated - 1;
    page->allocated = allocated;
    // A block of the class's first page is the class's next block too. Which
    // page a freed block lies in follows no pattern: select, not branch.
    const uint32_t onFirst = pool_paths::AllOnesIf(sizeClass.freeFirst == (runOffset & ~(PageRange::kPageSize - 1)));
    sizeClass.firstRun = (runOffset & onFirst) | (sizeClass.firstRun & ~onFirst);
    // The page was full, or holds nothing any longer.
    if (!head || !allocated) [[unlikely]]
        PageChanged(sizeClass, page, !head);
}

// The common path of the pool's own entry points and of the general
// allocator's route into it: while the process has a single thread the lock
// is not needed (see AllocatorScopedLock). Null when the request needs more
// than the common path (no page with free blocks in its class, another
// thread about, a size out of range); nothing has changed then.
inline void* PoolAllocator::MallocFast(uint32_t size)
{
    if (size - 1u < kMaxBlockSize && AllocatorLock::IsSingleThreaded()) [[likely]]
        return MallocFastInRange(size);
    return nullptr;
}

inline void* PoolAllocator::MallocFastInRange(uint32_t size)
{
    SizeClass* sizeClass = &m_Classes[(size - 1u) >> 4];
    if (const uint32_t runOffset = sizeClass->firstRun) [[likely]]
        return TakeBlock(sizeClass, runOffset);
    return nullptr;
}

inline void PoolAllocator::FreeBlock(const void* block)
{
    if (AllocatorLock::IsSingleThreaded()) [[likely]]
        FreeBlockLocked(block);
    else
        FreeShared(block);
}

} // namespace oxa
