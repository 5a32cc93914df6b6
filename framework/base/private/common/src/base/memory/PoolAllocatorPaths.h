#pragma once

// The two common paths of the pool, allocating and freeing one block with the
// lock held, inline for the pool itself and for the general allocator that
// routes small blocks to it without a call in between.

#include <base/PageRange.h>
#include <base/PoolAllocator.h>

#include "common/src/base/memory/PoolThreadCache.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace oxa {

namespace pool_paths {

inline uint32_t ClassIndex(uint32_t blockSize) { return (blockSize >> 4) - 1; }

// All bits set when `condition` holds, else 0: a mask for choosing between
// two values without a branch.
inline uint32_t AllOnesIf(bool condition) { return 0u - static_cast<uint32_t>(condition); }

// A free run's two fields as one word: the next run in the low half, the
// count in the high half.
inline uint64_t LoadRun(const void* run)
{
    uint32_t fields[2];
    std::memcpy(fields, run, sizeof(fields));
    return uint64_t(fields[0]) | (uint64_t(fields[1]) << 32);
}

inline void StoreRun(void* run, uint64_t word)
{
    const uint32_t fields[2] = {static_cast<uint32_t>(word), static_cast<uint32_t>(word >> 32)};
    std::memcpy(run, fields, sizeof(fields));
}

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

// Lanes of `a` above those of `b`, as unsigned numbers: all ones there.
inline Counters Above(Counters a, Counters b)
{
    const Counters bias = {0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u};
    using Signed = int32_t __attribute__((vector_size(16)));
    return reinterpret_cast<Counters>(reinterpret_cast<Signed>(a ^ bias) > reinterpret_cast<Signed>(b ^ bias));
}

// Whether any lane has its top bit set.
inline bool AnyNegative(Counters lanes)
{
#if defined(__SSE2__)
    return _mm_movemask_ps(_mm_castsi128_ps(reinterpret_cast<__m128i>(lanes))) != 0;
#else
    uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof(halves));
    return ((halves[0] | halves[1]) & 0x8000000080000000u) != 0;
#endif
}

// Counts one allocation in the class's record and in the totals, and
// answers whether a peak may have risen with it; the peaks are not written
// here (see RaisePeaks).
//
// The room left below a peak is the peak minus its counter. For a counter
// below 2^31 that room has its top bit clear exactly when the counter has
// not passed the peak: a counter that passed it would leave 2^32 less the
// excess, and the excess is no more than the counter. Top bits clear in
// every counter and every room of both records therefore prove that no peak
// rose, the common case; anything else (a rise, or a counter of 2 GiB and
// more) takes the exact comparison, out of line.
inline bool CountAllocation(AllocatorUsageRecord& sizeClass, AllocatorUsageRecord& total, Counters change)
{
    Counters classCurrent;
    Counters classPeak;
    Counters totalCurrent;
    Counters totalPeak;
    std::memcpy(&classCurrent, &sizeClass.pages, sizeof(classCurrent));
    std::memcpy(&totalCurrent, &total.pages, sizeof(totalCurrent));
    classCurrent += change;
    totalCurrent += change;
    std::memcpy(&sizeClass.pages, &classCurrent, sizeof(classCurrent));
    std::memcpy(&total.pages, &totalCurrent, sizeof(totalCurrent));
    std::memcpy(&classPeak, &sizeClass.peakPages, sizeof(classPeak));
    std::memcpy(&totalPeak, &total.peakPages, sizeof(totalPeak));
    return AnyNegative((classPeak - classCurrent) | classCurrent | (totalPeak - totalCurrent) | totalCurrent);
}

// Raises each of the four peaks of `usage` from the pages on to its counter
// where the counter passed it.
inline void RaisePeaks(AllocatorUsageRecord& usage)
{
    Counters current;
    Counters peak;
    std::memcpy(&current, &usage.pages, sizeof(current));
    std::memcpy(&peak, &usage.peakPages, sizeof(peak));
    const Counters rose = Above(current, peak);
    peak = (current & rose) | (peak & ~rose);
    std::memcpy(&usage.peakPages, &peak, sizeof(peak));
}

inline void CountFree(AllocatorUsageRecord& usage, Counters change)
{
    Counters current;
    std::memcpy(&current, &usage.pages, sizeof(current));
    current -= change;
    std::memcpy(&usage.pages, &current, sizeof(current));
}

// The change that one block makes to those counters, by block size: no page,
// one allocation, and the block size in requested and in used bytes. The
// entry of size 16 k lies at byte offset 16 k, so that a block size finds its
// entry as it is, without a multiplication.
struct BlockChanges {
    alignas(16) uint32_t lanes[PoolAllocator::kClassCount + 1][4];
};
inline constexpr BlockChanges kBlockChanges = [] {
    BlockChanges changes{};
    for (uint32_t k = 0; k <= PoolAllocator::kClassCount; ++k) {
        changes.lanes[k][1] = 1;
        changes.lanes[k][2] = changes.lanes[k][3] = 16 * k;
    }
    return changes;
}();

inline Counters ChangeOf(uint32_t blockSize)
{
    Counters change;
    std::memcpy(&change, reinterpret_cast<const char*>(kBlockChanges.lanes) + blockSize, sizeof(change));
    return change;
}

} // namespace pool_paths

// Classes lie 64 bytes apart, and class i serves the 16 sizes up to
// 16 (i + 1): a class's offset is four times a multiple of 16 that the size
// gives directly, without a division and a multiplication (see the size
// of SizeClass).

inline PoolAllocator::SizeClass* PoolAllocator::ClassOfRequest(uint32_t size)
{
    return reinterpret_cast<SizeClass*>(reinterpret_cast<char*>(m_Classes) + 4 * uintptr_t((size - 1u) & ~15u));
}

inline PoolAllocator::SizeClass* PoolAllocator::ClassOfBlockSize(uint32_t blockSize)
{
    return reinterpret_cast<SizeClass*>(reinterpret_cast<char*>(m_Classes) + 4 * uintptr_t(blockSize) -
                                        sizeof(SizeClass));
}

inline void* PoolAllocator::MallocLocked(uint32_t size)
{
    // Larger requests are outside the pool's range.
    if (size - 1u >= kMaxBlockSize) [[unlikely]]
        return nullptr;
    SizeClass* sizeClass = ClassOfRequest(size);
    const uint32_t runOffset = sizeClass->firstRun;
    if (!runOffset) [[unlikely]]
        return MallocFromNewPage(sizeClass);
    return TakeBlock(sizeClass, runOffset);
}

inline void* PoolAllocator::TakeBlock(SizeClass* sizeClass, uint32_t runOffset)
{
    char* const base = PageRange::Base();
    FreeRun* const run = reinterpret_cast<FreeRun*>(base + runOffset);
    PageHeader* const page = PageOf(run);
    const uint32_t blockSize = sizeClass->blockSize;

    // The run's two fields as one word, the next run in its low half and the
    // count in its high half: one subtraction makes the rest of the run,
    // (next, count - 1), in a single register.
    const uint64_t word = pool_paths::LoadRun(run);
    const uint64_t restWord = word - (uint64_t(1) << 32);
    const uint32_t next = static_cast<uint32_t>(word);

    // The rest of a run of several blocks starts at the next block and stays
    // first; a run of one block gives way to the next run. Whether the run
    // goes on follows no pattern, so both outcomes take the same path: a run
    // of one block writes its (empty) rest into the block itself, which is
    // the caller's from now on and holds nothing it may rely on.
    const bool goesOn = (restWord >> 32) != 0;
    const uint32_t restOffset = runOffset + (blockSize & pool_paths::AllOnesIf(goesOn));
    const uint32_t head = goesOn ? restOffset : next;
    pool_paths::StoreRun(base + restOffset, restWord);
    page->freeRuns = head;
    sizeClass->firstRun = head;
    ++page->allocated;

    if (pool_paths::CountAllocation(sizeClass->usage, m_Total, pool_paths::ChangeOf(blockSize))) [[unlikely]]
        return PeaksRose(*sizeClass, page, run);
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
    PageHeader* const page = PageOf(block);
    const uint32_t blockSize = page->blockSize;
    SizeClass& sizeClass = *ClassOfBlockSize(blockSize);
    const pool_paths::Counters change = pool_paths::ChangeOf(blockSize);
    pool_paths::CountFree(sizeClass.usage, change);
    pool_paths::CountFree(m_Total, change);
    const uint32_t head = page->freeRuns;
    FreeRun* const run = static_cast<FreeRun*>(const_cast<void*>(block));
    const uint32_t runOffset = static_cast<uint32_t>(reinterpret_cast<char*>(run) - PageRange::Base());
    run->next = head;
    run->count = 1;
    page->freeRuns = runOffset;
    const uint32_t allocated = page->allocated - 1;
    page->allocated = allocated;
    // A block of the class's first page is the class's next block too. Which
    // page a freed block lies in follows no pattern: select, not branch.
    const uint32_t firstRun = sizeClass.firstRun;
    const bool onFirst = sizeClass.freeFirst == (runOffset & ~(PageRange::kPageSize - 1));
    sizeClass.firstRun = onFirst ? runOffset : firstRun;
    // The page was full, or holds nothing any longer: either count is 0,
    // which one test of their product finds.
    if (uint64_t(head) * allocated == 0) [[unlikely]]
        PageChanged(sizeClass, page, !head);
}

void* PoolAllocator::PeaksRose(SizeClass& sizeClass, PageHeader* page, void* block)
{
    pool_paths::RaisePeaks(sizeClass.usage);
    pool_paths::RaisePeaks(m_Total);
    return page->freeRuns ? block : PageFilled(sizeClass, page, block);
}

// The common path of the pool's own entry points and of the general
// allocator's route into it: while the process has a single thread the lock
// is not needed (see AllocatorScopedLock). Null when the request needs more
// than the common path (no page with free blocks in its class, another
// thread about, a size out of range); nothing has changed then. The pool's
// own entry leaves a lock biased to this thread to MallocShared: inline
// here, a second copy of the path inside the biased region would cost the
// single thread registers saved on every call.
inline void* PoolAllocator::MallocFast(uint32_t size)
{
    if (size - 1u < kMaxBlockSize && AllocatorLock::IsSingleThreaded()) [[likely]]
        return MallocSingleThreaded(size);
    return nullptr;
}

// The only thread takes the blocks it freed last from its cache while it has
// one of this pool's: no other thread can take them back meanwhile, so the
// cache is used without entering it. A freed block's page header lies 4 KiB
// from the next one's, and page headers share a few sets of the processor's
// caches: taking a block from its page and putting it back there reads and
// writes one such header every time, where the cache touches the block alone.
inline void* PoolAllocator::MallocSingleThreaded(uint32_t size)
{
    PoolThreadCache& cache = t_PoolThreadCache;
    if (cache.pool.load(std::memory_order_relaxed) == this) [[likely]] {
        if (void* block = PoolThreadCache::Pop(cache.bins[(size - 1u) >> 4])) [[likely]]
            return block;
    }
    return MallocFastInRange(size);
}

inline void PoolAllocator::FreeSingleThreaded(const void* block)
{
    PoolThreadCache& cache = t_PoolThreadCache;
    if (cache.pool.load(std::memory_order_relaxed) == this &&
        PoolThreadCache::PushIfRoom(cache.bins[ClassOfPage(block)], block)) [[likely]]
        return;
    FreeBlockLocked(block);
}

inline void* PoolAllocator::MallocFastInRange(uint32_t size)
{
    SizeClass* sizeClass = ClassOfRequest(size);
    if (const uint32_t runOffset = sizeClass->firstRun) [[likely]]
        return TakeBlock(sizeClass, runOffset);
    return nullptr;
}

// The general allocator's route, for a size known to be in range: from the
// thread's cache when the pool has thread caches, else through the lock
// while it is biased to this thread; neither costs an atomic operation. Null
// when the cache's list is empty or not yet bound, or when the lock is not
// biased to this thread or already held by it: the general route fills or
// binds the cache, or takes the lock, then.
inline void* PoolAllocator::MallocOwnedInRange(uint32_t size)
{
    if (AllocatorLock::IsSingleThreaded()) [[likely]]
        return MallocSingleThreaded(size);
    PoolThreadCache& cache = t_PoolThreadCache;
    if (cache.pool.load(std::memory_order_relaxed) == this) [[likely]]
        return PopCached(cache, size);
    // A pool with thread caches binds this thread's on the general route.
    if (m_ThreadCaches || !m_Lock.LockOutermostIfBiased()) [[unlikely]]
        return nullptr;
    void* block = MallocFastInRange(size);
    m_Lock.UnlockOutermostBiased();
    return block;
}

inline void* PoolAllocator::MallocShared(uint32_t size)
{
    // The general allocator comes here for a class without a page with free
    // blocks, mostly with a single thread: no guard's frame then.
    if (AllocatorLock::IsSingleThreaded())
        return MallocLocked(size);
    return MallocThreaded(size);
}

inline void PoolAllocator::FreeBlock(const void* block)
{
    // Inline while the lock costs no atomic operation; the shared lock's
    // exchange costs more than the call to it.
    if (AllocatorLock::IsSingleThreaded()) [[likely]] {
        FreeSingleThreaded(block);
        return;
    }
    PoolThreadCache& cache = t_PoolThreadCache;
    if (cache.pool.load(std::memory_order_relaxed) == this) [[likely]] {
        if (!PushCached(cache, block)) [[unlikely]]
            FreeUncached(block);
    } else if (!m_ThreadCaches && m_Lock.LockOutermostIfBiased()) {
        FreeBlockLocked(block);
        m_Lock.UnlockOutermostBiased();
    } else {
        FreeUncached(block);
    }
}

inline void* PoolAllocator::PopCached(PoolThreadCache& cache, uint32_t size)
{
    PoolThreadCache::Bin& bin = cache.bins[(size - 1u) >> 4];
    void* block = nullptr;
    if (cache.Enter()) [[likely]]
        block = PoolThreadCache::Pop(bin);
    cache.Leave();
    return block;
}

inline bool PoolAllocator::PushCached(PoolThreadCache& cache, const void* block)
{
    PoolThreadCache::Bin& bin = cache.bins[ClassOfPage(block)];
    bool pushed = false;
    if (cache.Enter()) [[likely]]
        pushed = PoolThreadCache::PushIfRoom(bin, block);
    cache.Leave();
    return pushed;
}

} // namespace oxa
