#pragma once

#include <base/Allocator.h>
#include <base/AllocatorLock.h>
#include <base/AllocatorStatistics.h>
#include <base/PageRange.h>

#include <cstdint>

namespace oxa {

class PageManagerPageTable;
struct PoolThreadCache;
struct PoolThreadCacheExit;

// Blocks of up to 256 bytes from single 4 KiB pages, each page holding blocks
// of one of 16 sizes (16, 32, ..., 256). A block has no header: the page it
// lies in says how large it is. One lock guards the pool; a pool with thread
// caches (EnableThreadCaches) lets each thread keep a few free blocks of
// each size in front of it.
class PoolAllocator final : public Allocator {
public:
    static constexpr uint32_t kClassCount = 16;
    static constexpr uint32_t kMaxBlockSize = 256;
    static constexpr uint32_t kPageHeaderSize = 32;
    static constexpr uint32_t kMagicStart = 0xBAAAAAABu;
    static constexpr uint32_t kMagicEnd = 0xEAAAAAAEu;

    // The header at the start of every pool page. Page and run references
    // are 32-bit offsets in the page range (see PageRange).
    struct PageHeader {
        uint32_t magicStart;
        uint32_t previous;
        uint32_t next;
        uint32_t freeRuns; // first free run, 0 when the page is full
        uint32_t blockSize;
        uint32_t allocated;
        uint32_t capacity; // (4096 - 32) / blockSize
        uint32_t magicEnd;
    };
    static_assert(sizeof(PageHeader) == kPageHeaderSize);

    // Written in the first block of a sequence of adjacent free blocks.
    struct FreeRun {
        uint32_t next;
        uint32_t count;
    };

    // Pages come from the given page manager, by default the process's.
    explicit PoolAllocator(PageManagerPageTable* pageManager = nullptr);
    ~PoolAllocator() override;

    void* MallocNoThrow(uint32_t size) override;
    void Free(const void* block) override;
    void FreeAll() override;
    void* ReAllocNoThrow(void* block, uint32_t size) override;
    void DumpStatistics(uint32_t flags, AllocatorStatMarker* from, AllocatorStatMarker* to, OutputStream* stream,
                        char* header) override;
    bool ValidateMemory() override { return true; }
    bool IsValidPointer(const void*) override { return true; }
    uint32_t GetMaxSupportedAllocSize() const override { return kMaxBlockSize; }
    uint32_t GetErrorCategory() const override { return m_ErrorCategory; }
    void* MallocDebugNoThrow(uint32_t size, const char* tag, const char* file, int32_t line) override;
    void* ReAllocDebugNoThrow(void* block, uint32_t size, const char* tag, const char* file, int32_t line) override;
    void FreeDebug(const void* block, const char* file, int32_t line) override;
    void* Transfert(Allocator* target, void* block, uint32_t size) override;
    void* TransfertDebug(Allocator* target, void* block, uint32_t size, const char* tag, const char* file,
                         int32_t line) override;

    void DumpStatistics(uint32_t flags, StatisticsWriter& writer, const char* header);

    // Counters of one size class (0 to 15) and of all of them. Blocks that
    // threads' caches hold count as free here; the peaks are those of the
    // blocks handed out to callers and caches together.
    AllocatorUsageRecord GetClassUsage(uint32_t sizeClass) const;
    AllocatorUsageRecord GetTotalUsage() const;

    // From now on, every thread that allocates or frees here while the
    // process has several threads keeps a small cache of this pool's free
    // blocks, and takes the lock only to fill or empty it (see
    // PoolThreadCache). The calling thread keeps its cache from now on,
    // while it is the only one too. The registry's small allocator does
    // this; without the process-wide barrier the caches need, the call does
    // nothing.
    void EnableThreadCaches();
    bool UsesThreadCaches() const { return m_ThreadCaches; }
    // Takes the blocks of every thread's cache back into the pages, as a
    // dump does before it lists blocks.
    void ReclaimThreadCaches();
    // The block size of the page holding `block`.
    static uint32_t GetBlockSize(const void* block) { return PageOf(block)->blockSize; }

private:
    // 64 bytes: what one allocation or free of a class reads and writes
    // besides its page.
    struct SizeClass {
        AllocatorUsageRecord usage;
        uint32_t freeFirst; // pages with free blocks
        uint32_t freeLast;
        uint32_t fullFirst; // full pages
        uint32_t fullLast;
        uint32_t blockSize;
        // The first free run of the first page with free blocks (0 when
        // there is none), the same value as in that page's header. The next
        // block of the class is found from here with one read less on the
        // way: the page's header need not be read before the run.
        uint32_t firstRun;
    };
    static_assert(sizeof(SizeClass) == 64);

    static PageHeader* PageOf(const void* block)
    {
        return reinterpret_cast<PageHeader*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t(4095));
    }

    friend class HybridAllocator;
    friend struct PoolThreadCacheExit;

    // The common paths, inline here and in the general allocator, which
    // routes small blocks to this pool. MallocFast serves a request of 1 to
    // 256 bytes while the lock is not needed (a single thread) and the class
    // has a page with free blocks, and gives null otherwise, having changed
    // nothing; MallocOwnedInRange is the same for a size known to be in range
    // and also from this thread's cache, or while the lock is biased to this
    // thread in a pool without caches, and MallocFastInRange for a size
    // known to be in range and a lock known not to be needed or held.
    // FreeBlock frees a block of this pool (not null), into this thread's
    // cache or taking the lock when it is needed.
    [[gnu::always_inline]] inline void* MallocFast(uint32_t size);
    [[gnu::always_inline]] inline void* MallocOwnedInRange(uint32_t size);
    [[gnu::always_inline]] inline void* MallocFastInRange(uint32_t size);
    [[gnu::always_inline]] inline void FreeBlock(const void* block);
    // The same under the lock, when another thread may be about; MallocShared
    // takes the lock only then (through MallocGuarded, out of line so that
    // the single thread's path keeps its few registers), and serves from a
    // new page too.
    [[gnu::always_inline]] inline void* MallocShared(uint32_t size);
    // The paths of the only thread of the process: through its cache when
    // it holds one of this pool's (bound when the pool turns caches on),
    // else through the pages, with no lock. FreeSingleThreaded frees a block
    // of this pool, not null.
    [[gnu::always_inline]] inline void* MallocSingleThreaded(uint32_t size);
    [[gnu::always_inline]] inline void FreeSingleThreaded(const void* block);
    [[gnu::noinline]] void* MallocGuarded(uint32_t size);
    [[gnu::noinline]] void FreeShared(const void* block);
    // The paths of a process with several threads, through the thread's
    // cache (PoolThreadCache). PopCached and PushCached take a block from
    // and put one into this thread's cache when it is bound to this pool,
    // and answer null or false when the cache cannot serve (an empty or
    // full list, or another thread taking the blocks back); the rest,
    // out of line, fill or empty the cache under the lock, bind the
    // thread's cache to this pool first, or take the lock alone when the
    // thread has no cache of this pool.
    [[gnu::always_inline]] inline void* PopCached(PoolThreadCache& cache, uint32_t size);
    [[gnu::always_inline]] inline bool PushCached(PoolThreadCache& cache, const void* block);
    [[gnu::noinline]] void* MallocThreaded(uint32_t size);
    [[gnu::noinline]] void* MallocUncached(uint32_t size);
    [[gnu::noinline]] void FreeUncached(const void* block);
    bool BindThreadCache(PoolThreadCache& cache);
    // With the lock held: an empty list filled and its first block taken,
    // and `block` put into its list, half the list given back first when
    // it is full.
    void* Refill(PoolThreadCache& cache, uint32_t size);
    void PushLocked(PoolThreadCache& cache, const void* block);
    // With the lock held and the cache's thread out of its lists: every
    // block of the cache back into the pages.
    void DrainCache(PoolThreadCache& cache);
    // At destruction: every cache's blocks taken back and the caches
    // unbound.
    void DetachThreadCaches();
    // At the end of the calling thread: its cache's blocks go back to their
    // pool, and it binds no pool any longer.
    static void ReleaseThreadCache();
    // The blocks the caches hold, by class; with the caches' mutex held.
    void CountCached(uint32_t (&blocks)[kClassCount]) const;
    static AllocatorUsageRecord WithoutCached(const AllocatorUsageRecord& usage, uint32_t blocks, uint32_t bytes);

    // The whole of an allocation and a free, with the lock held or not needed.
    [[gnu::always_inline]] inline void* MallocLocked(uint32_t size);
    [[gnu::always_inline]] inline void FreeLocked(const void* block);
    [[gnu::always_inline]] inline void FreeBlockLocked(const void* block);
    // The class serving a request of `size` bytes (1 to 256), and the class
    // of a block size.
    [[gnu::always_inline]] inline SizeClass* ClassOfRequest(uint32_t size);
    [[gnu::always_inline]] inline SizeClass* ClassOfBlockSize(uint32_t blockSize);
    // Takes the first block of the class's first page with free blocks.
    [[gnu::always_inline]] inline void* TakeBlock(SizeClass* sizeClass, uint32_t runOffset);
    // The rare steps of the paths above, kept out of their common path: a
    // new page for a class (or a larger class's page when none can be had),
    // the moves of a page between the full and free lists, and the return of
    // an empty page from the free list to the page manager.
    [[gnu::noinline]] void* MallocFromNewPage(SizeClass* sizeClass);
    [[gnu::noinline]] PageHeader* NewPage(SizeClass*& sizeClass);
    // Returns `block`, the block that filled the page.
    [[gnu::noinline, gnu::returns_nonnull]] void* PageFilled(SizeClass& sizeClass, PageHeader* page, void* block);
    // The end of an allocation that may have raised a peak of the class or of
    // the totals: raises them, and ends as the common path does. Returns
    // `block`.
    [[gnu::noinline, gnu::returns_nonnull]] inline void* PeaksRose(SizeClass& sizeClass, PageHeader* page,
                                                                   void* block);
    // After a free: the page was full, or else holds no block any longer.
    [[gnu::noinline]] void PageChanged(SizeClass& sizeClass, PageHeader* page, bool wasFull);
    void PageUnfilled(SizeClass& sizeClass, PageHeader* page);
    void ReleasePage(SizeClass& sizeClass, PageHeader* page);
    // Copies the first free run of the class's first page into the class.
    static inline void SyncFirstRun(SizeClass& sizeClass);
    [[gnu::always_inline]] inline void Append(uint32_t& first, uint32_t& last, PageHeader* page);
    [[gnu::always_inline]] inline void Unlink(uint32_t& first, uint32_t& last, PageHeader* page);
    bool GatherFreeRuns(const PageHeader* page, uint32_t* runs, uint32_t& runCount) const;

    // The size class of every pool page, by page number in the page range
    // (PageRange), set when a pool sets the page up; the caches' frees read
    // it rather than the page's header. Page headers lie 4 KiB apart, so
    // they share the same few sets of the processor's caches and push each
    // other out: with two threads allocating, reading the header took over
    // half of such a free. The table holds 64 pages a line and is only
    // written with a new page.
    static uint8_t ms_PageClasses[];
    static uint32_t ClassOfPage(const void* block)
    {
        return ms_PageClasses[PageRange::ToOffset(block) >> PageRange::kPageShift];
    }

    SizeClass m_Classes[kClassCount];
    AllocatorUsageRecord m_Total;
    uint32_t m_ErrorCategory;
    AllocatorLock m_Lock;
    PageManagerPageTable* m_PageManager;
    // The thread caches bound to this pool, under the caches' mutex and the
    // lock, and whether threads keep caches here at all.
    PoolThreadCache* m_Caches = nullptr;
    bool m_ThreadCaches = false;
};

} // namespace oxa
