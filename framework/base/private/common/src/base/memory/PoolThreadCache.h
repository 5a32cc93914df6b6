#pragma once

// A thread's cache of free pool blocks: what lets a thread allocate and free
// small blocks without the pool's lock while the process has several threads,
// and without its pages' headers on every call.

#include <base/PoolAllocator.h>

#include <atomic>
#include <cstdint>
#include <cstring>

namespace oxa {

// Each thread has one, bound to at most one pool at a time (the first pool
// with thread caches that the thread uses while the process has several
// threads, or the one that turned caches on from it; the registry's small
// allocator is the only such pool in the game). While the process has a
// single thread, its cache needs no entering: nothing can take it back
// meanwhile but the thread itself.
// Per size class it holds a short list of free blocks of that pool, linked
// through their first word. The thread takes and puts blocks there with plain
// loads and stores; the pool's lock is only taken to fill an empty list or
// to empty a full one by half, a few dozen blocks at a time.
//
// The blocks of a cache are the pool's: they lie in its pages and count in
// its counters as handed out. The pool subtracts what the caches hold
// wherever it reports its counters, and takes every cache's blocks back
// before it lists blocks, frees everything or is destroyed, so that a dump
// or a leak listing sees a cached block as free. A thread that ends gives its
// blocks back to the pool.
//
// Taking a cache's blocks from another thread works like the revocation of
// the allocator lock's bias: the thread marks itself busy while it uses its
// lists, then looks for a request to give them up; the taker posts the
// request, makes every thread pass a memory barrier and waits until the
// thread is not busy. Either the thread sees the request and goes to the
// pool's lock, which the taker holds, or the taker sees it busy and waits
// for it to finish. Where the platform cannot make the barrier no pool
// uses thread caches.
struct PoolThreadCache {
    // Blocks a size class holds at most, and the blocks moved at once
    // between a size class and the pool. A thread holds at most
    // 64 × (16 + 32 + ... + 256) bytes, 136 KiB. Each move takes the lock
    // and touches a page header per block: with half as many blocks a class,
    // two threads allocating side by side spent a third of their time there.
    static constexpr uint32_t kLimit = 64;
    static constexpr uint32_t kBatch = 32;

    struct Bin {
        void* head = nullptr;
        // Written by the cache's thread alone (or with its blocks taken),
        // read by the pool's reports from any thread.
        std::atomic<uint32_t> count{0};
    };

    // The pool this cache holds blocks of; null while unbound. Written
    // under the caches' mutex and the pool's lock, read by the thread on
    // every allocation and free.
    std::atomic<PoolAllocator*> pool{nullptr};
    // 1 while the thread uses its lists outside the pool's lock.
    std::atomic<uint32_t> busy{0};
    // Nonzero while another thread takes the blocks back, with the pool's
    // lock held.
    std::atomic<uint32_t> reclaim{0};
    // The thread has ended (or is ending): it binds no pool any longer.
    bool exited = false;
    // The pool's list of bound caches.
    PoolThreadCache* previous = nullptr;
    PoolThreadCache* next = nullptr;
    Bin bins[PoolAllocator::kClassCount];

    static void* NextOf(const void* block)
    {
        void* next;
        std::memcpy(&next, block, sizeof(next));
        return next;
    }
    static void SetNext(void* block, void* next) { std::memcpy(block, &next, sizeof(next)); }

    // Enters the thread's lists; false when a taker is at work, who must be
    // waited for at the pool's lock. Leave() ends the use either way.
    bool Enter()
    {
        busy.store(1, std::memory_order_relaxed);
        // A compiler barrier only: the taker's process-wide barrier stands for
        // the processor's fence (see above).
        std::atomic_signal_fence(std::memory_order_seq_cst);
        return reclaim.load(std::memory_order_acquire) == 0;
    }
    void Leave() { busy.store(0, std::memory_order_release); }

    // The first block of a list, taken; null for an empty list. With the
    // lists entered or the blocks otherwise the caller's.
    static void* Pop(Bin& bin)
    {
        void* block = bin.head;
        if (block) [[likely]] {
            bin.head = NextOf(block);
            bin.count.store(bin.count.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
        }
        return block;
    }
    static void Push(Bin& bin, void* block, uint32_t count)
    {
        SetNext(block, bin.head);
        bin.head = block;
        bin.count.store(count + 1, std::memory_order_relaxed);
    }
    // Push, unless the list holds its limit already.
    static bool PushIfRoom(Bin& bin, const void* block)
    {
        const uint32_t count = bin.count.load(std::memory_order_relaxed);
        if (count >= kLimit) [[unlikely]]
            return false;
        Push(bin, const_cast<void*>(block), count);
        return true;
    }
};

// The calling thread's cache: a constant offset from the thread pointer, one
// load away on every path, in a shared library too.
extern constinit thread_local PoolThreadCache t_PoolThreadCache [[gnu::tls_model("initial-exec")]];

} // namespace oxa
