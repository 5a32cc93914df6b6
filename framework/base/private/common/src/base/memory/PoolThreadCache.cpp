#include "common/src/base/memory/PoolThreadCache.h"

#include <base/AllocatorLock.h>
#include <base/PoolAllocator.h>

#include "common/src/base/memory/PoolAllocatorPaths.h"

#include <mutex>

namespace oxa {

constinit thread_local PoolThreadCache t_PoolThreadCache;

namespace {

// Guards the binding of caches to pools against the end of a thread and the
// destruction of a pool, which meet there. It is waited for only by threads
// that hold no allocator's lock (a thread ending, a pool being destroyed, a
// report of the counters); a thread that binds its cache may hold one, and
// only tries it, so that the lock orders cannot cross.
constinit std::mutex g_PoolThreadCachesMutex;

} // namespace

// The end of a thread: a thread_local object whose destructor gives the
// thread's cached blocks back, armed when the thread first binds its cache.
struct PoolThreadCacheExit {
    ~PoolThreadCacheExit() { PoolAllocator::ReleaseThreadCache(); }
    void Arm() { armed = true; }
    bool armed = false;
};

namespace {

thread_local PoolThreadCacheExit t_PoolThreadCacheExit;

} // namespace

void PoolAllocator::EnableThreadCaches()
{
    m_ThreadCaches = AllocatorLock::ProcessBarrierAvailable();
    // The registry turns the caches on from the thread that makes it, mostly
    // the only one then: its frees and allocations go through its cache from
    // the start (see MallocSingleThreaded). A thread bound to another pool
    // keeps that one.
    if (m_ThreadCaches)
        BindThreadCache(t_PoolThreadCache);
}

bool PoolAllocator::BindThreadCache(PoolThreadCache& cache)
{
    if (!m_ThreadCaches)
        return false;
    // Tried, not waited for: the caller may hold this pool's lock (a debug
    // form) or another allocator's (a transfer into this pool). Failing
    // that, this request takes the lock alone and the next one tries again.
    std::unique_lock caches(g_PoolThreadCachesMutex, std::try_to_lock);
    if (!caches || cache.exited || cache.pool.load(std::memory_order_relaxed))
        return false;
    t_PoolThreadCacheExit.Arm();
    AllocatorLockGuard guard(m_Lock);
    cache.previous = nullptr;
    cache.next = m_Caches;
    if (m_Caches)
        m_Caches->previous = &cache;
    m_Caches = &cache;
    cache.pool.store(this, std::memory_order_relaxed);
    return true;
}

void* PoolAllocator::MallocThreaded(uint32_t size)
{
    if (size - 1u >= kMaxBlockSize)
        return nullptr;
    PoolThreadCache& cache = t_PoolThreadCache;
    if (cache.pool.load(std::memory_order_relaxed) == this) {
        if (void* block = PopCached(cache, size))
            return block;
    }
    return MallocUncached(size);
}

void* PoolAllocator::MallocUncached(uint32_t size)
{
    PoolThreadCache& cache = t_PoolThreadCache;
    if (cache.pool.load(std::memory_order_relaxed) != this && !BindThreadCache(cache))
        return MallocGuarded(size);
    AllocatorLockGuard guard(m_Lock);
    return Refill(cache, size);
}

void PoolAllocator::FreeUncached(const void* block)
{
    PoolThreadCache& cache = t_PoolThreadCache;
    const bool cached = cache.pool.load(std::memory_order_relaxed) == this || BindThreadCache(cache);
    AllocatorLockGuard guard(m_Lock);
    if (cached)
        PushLocked(cache, block);
    else
        FreeBlockLocked(block);
}

void* PoolAllocator::Refill(PoolThreadCache& cache, uint32_t size)
{
    // No taker is at work while this thread holds the lock: the lists are
    // this thread's. One that was at work has emptied them.
    PoolThreadCache::Bin& bin = cache.bins[(size - 1u) >> 4];
    if (void* block = PoolThreadCache::Pop(bin))
        return block;
    void* const first = MallocLocked(size);
    const uint32_t blockSize = (size + 15u) & ~15u;
    // A block of a larger class (no page to be had for this one) goes to
    // the caller alone.
    if (!first || PageOf(first)->blockSize != blockSize)
        return first;
    // The rest from the pages the class has: a thread that asks for one
    // block costs the pool one page at most.
    SizeClass* const sizeClass = ClassOfBlockSize(blockSize);
    for (uint32_t k = 1; k < PoolThreadCache::kBatch; ++k) {
        const uint32_t runOffset = sizeClass->firstRun;
        if (!runOffset)
            break;
        PoolThreadCache::Push(bin, TakeBlock(sizeClass, runOffset), bin.count.load(std::memory_order_relaxed));
    }
    return first;
}

void PoolAllocator::PushLocked(PoolThreadCache& cache, const void* block)
{
    PoolThreadCache::Bin& bin = cache.bins[pool_paths::ClassIndex(PageOf(block)->blockSize)];
    uint32_t count = bin.count.load(std::memory_order_relaxed);
    if (count >= PoolThreadCache::kLimit) {
        // The older half of the list goes back; the blocks freed last, the
        // likeliest to be in the processor's cache, stay.
        void* last = bin.head;
        for (uint32_t k = 1; k < PoolThreadCache::kLimit - PoolThreadCache::kBatch; ++k)
            last = PoolThreadCache::NextOf(last);
        void* older = PoolThreadCache::NextOf(last);
        PoolThreadCache::SetNext(last, nullptr);
        while (older) {
            void* next = PoolThreadCache::NextOf(older);
            FreeBlockLocked(older);
            older = next;
            --count;
        }
    }
    PoolThreadCache::Push(bin, const_cast<void*>(block), count);
}

void PoolAllocator::DrainCache(PoolThreadCache& cache)
{
    for (PoolThreadCache::Bin& bin : cache.bins) {
        void* block = bin.head;
        bin.head = nullptr;
        while (block) {
            void* next = PoolThreadCache::NextOf(block);
            FreeBlockLocked(block);
            block = next;
        }
        bin.count.store(0, std::memory_order_relaxed);
    }
}

void PoolAllocator::ReclaimThreadCaches()
{
    AllocatorScopedLock guard(m_Lock);
    // The list does not change while the lock is held.
    if (!m_Caches)
        return;
    for (PoolThreadCache* cache = m_Caches; cache; cache = cache->next)
        cache->reclaim.store(1, std::memory_order_relaxed);
    // Each cache's thread has either shown that it is in its lists, and is
    // waited for, or sees the request on its next way in and comes to the
    // lock, which this thread holds.
    AllocatorLock::ProcessBarrier();
    for (PoolThreadCache* cache = m_Caches; cache; cache = cache->next) {
        for (uint32_t attempt = 0; cache->busy.load(std::memory_order_acquire); ++attempt)
            AllocatorLock::WaitTurn(attempt);
        DrainCache(*cache);
    }
    for (PoolThreadCache* cache = m_Caches; cache; cache = cache->next)
        cache->reclaim.store(0, std::memory_order_release);
}

void PoolAllocator::DetachThreadCaches()
{
    std::lock_guard caches(g_PoolThreadCachesMutex);
    AllocatorScopedLock guard(m_Lock);
    ReclaimThreadCaches();
    for (PoolThreadCache* cache = m_Caches; cache;) {
        PoolThreadCache* next = cache->next;
        cache->previous = cache->next = nullptr;
        cache->pool.store(nullptr, std::memory_order_relaxed);
        cache = next;
    }
    m_Caches = nullptr;
}

void PoolAllocator::ReleaseThreadCache()
{
    PoolThreadCache& cache = t_PoolThreadCache;
    std::lock_guard caches(g_PoolThreadCachesMutex);
    cache.exited = true;
    PoolAllocator* pool = cache.pool.load(std::memory_order_relaxed);
    if (!pool)
        return;
    AllocatorLockGuard guard(pool->m_Lock);
    pool->DrainCache(cache);
    if (cache.previous)
        cache.previous->next = cache.next;
    else
        pool->m_Caches = cache.next;
    if (cache.next)
        cache.next->previous = cache.previous;
    cache.previous = cache.next = nullptr;
    cache.pool.store(nullptr, std::memory_order_relaxed);
}

void PoolAllocator::CountCached(uint32_t (&blocks)[kClassCount]) const
{
    for (uint32_t& count : blocks)
        count = 0;
    for (const PoolThreadCache* cache = m_Caches; cache; cache = cache->next) {
        for (uint32_t i = 0; i < kClassCount; ++i)
            blocks[i] += cache->bins[i].count.load(std::memory_order_relaxed);
    }
}

AllocatorUsageRecord PoolAllocator::WithoutCached(const AllocatorUsageRecord& usage, uint32_t blocks, uint32_t bytes)
{
    AllocatorUsageRecord result = usage;
    result.allocations -= blocks;
    result.requestedBytes -= bytes;
    result.usedBytes -= bytes;
    return result;
}

AllocatorUsageRecord PoolAllocator::GetClassUsage(uint32_t sizeClass) const
{
    std::lock_guard caches(g_PoolThreadCachesMutex);
    uint32_t blocks[kClassCount];
    CountCached(blocks);
    const uint32_t cached = blocks[sizeClass];
    return WithoutCached(m_Classes[sizeClass].usage, cached, cached * m_Classes[sizeClass].blockSize);
}

AllocatorUsageRecord PoolAllocator::GetTotalUsage() const
{
    std::lock_guard caches(g_PoolThreadCachesMutex);
    uint32_t blocks[kClassCount];
    CountCached(blocks);
    uint32_t count = 0;
    uint32_t bytes = 0;
    for (uint32_t i = 0; i < kClassCount; ++i) {
        count += blocks[i];
        bytes += blocks[i] * m_Classes[i].blockSize;
    }
    return WithoutCached(m_Total, count, bytes);
}

} // namespace oxa
