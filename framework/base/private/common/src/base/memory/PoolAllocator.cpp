#include <base/Mem.h>
#include <base/PageManager.h>
#include <base/PageRange.h>
#include <base/PoolAllocator.h>

#include "common/src/base/memory/PoolAllocatorPaths.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace oxa {

namespace {

using pool_paths::At;
using pool_paths::ClassIndex;

constexpr uint32_t kUsablePageBytes = PageRange::kPageSize - PoolAllocator::kPageHeaderSize;

// The blocks a page holds, by class: a division on every new page costs more
// than the rest of setting the page up.
struct Capacities {
    uint32_t blocks[PoolAllocator::kClassCount];
};
constexpr Capacities kCapacities = [] {
    Capacities capacities{};
    for (uint32_t i = 0; i < PoolAllocator::kClassCount; ++i)
        capacities.blocks[i] = kUsablePageBytes / (16 * (i + 1));
    return capacities;
}();

} // namespace

uint8_t PoolAllocator::ms_PageClasses[uint64_t(1) << (32 - PageRange::kPageShift)];

PoolAllocator::PoolAllocator(PageManagerPageTable* pageManager)
    : m_ErrorCategory(0xFFFFFFFFu),
      m_PageManager(pageManager ? pageManager : PageManagerPageTable::GetSingletonInstance())
{
    for (uint32_t i = 0; i < kClassCount; ++i) {
        m_Classes[i] = SizeClass();
        m_Classes[i].blockSize = 16 * (i + 1);
    }
    if (m_PageManager)
        m_PageManager->RegisterOwner(this);
    m_ErrorCategory = MEM_InitErrorCategory(Mem::GetErrorCategory(), "PoolAllocator-");
}

PoolAllocator::~PoolAllocator()
{
    // Blocks that threads keep in their caches are free, not leaked.
    DetachThreadCaches();
    // Blocks still allocated are leaks: list them on the debugger output.
    DumpStatistics(kDumpBlocks, nullptr, nullptr, nullptr, nullptr);
    FreeAll();
    if (m_PageManager)
        m_PageManager->UnregisterOwner(this);
    MEM_ExitErrorCategory(m_ErrorCategory);
}

inline void PoolAllocator::Append(uint32_t& first, uint32_t& last, PageHeader* page)
{
    const uint32_t offset = PageRange::ToOffset(page);
    const uint32_t tail = last;
    page->previous = tail;
    page->next = 0;
    if (tail)
        At<PageHeader>(tail)->next = offset;
    else
        first = offset;
    last = offset;
}

inline void PoolAllocator::Unlink(uint32_t& first, uint32_t& last, PageHeader* page)
{
    const uint32_t previous = page->previous;
    const uint32_t next = page->next;
    if (previous)
        At<PageHeader>(previous)->next = next;
    else
        first = next;
    if (next)
        At<PageHeader>(next)->previous = previous;
    else
        last = previous;
    page->previous = page->next = 0;
}

void* PoolAllocator::MallocNoThrow(uint32_t size)
{
    if (void* block = MallocFast(size)) [[likely]]
        return block;
    return MallocShared(size);
}

void* PoolAllocator::MallocFromNewPage(SizeClass* sizeClass)
{
    SizeClass* const requested = sizeClass;
    PageHeader* const page = NewPage(sizeClass);
    if (!page)
        return nullptr;
    if (sizeClass != requested)
        return TakeBlock(sizeClass, sizeClass->firstRun);
    // A fresh page holds one run of all its blocks, and at least 15 of them:
    // its first block goes, and the rest of the run stays first. The page is
    // counted with the block, in one update of the counters: counting it on
    // its own just before would store a part of what that update then loads
    // whole, and the load would wait for the store to reach the cache.
    const uint32_t blockSize = sizeClass->blockSize;
    const uint32_t first = page->freeRuns;
    const uint32_t rest = first + blockSize;
    FreeRun* const restRun = At<FreeRun>(rest);
    restRun->next = 0;
    restRun->count = page->capacity - 1;
    page->freeRuns = rest;
    sizeClass->firstRun = rest;
    page->allocated = 1;
    // The check that finds a rise of any counter past its peak finds that of
    // the page count too; the peaks then rise as on any allocation.
    pool_paths::Counters change = pool_paths::ChangeOf(blockSize);
    change[0] = 1; // the page
    if (pool_paths::CountAllocation(sizeClass->usage, m_Total, change))
        return PeaksRose(*sizeClass, page, At<char>(first));
    return At<char>(first);
}

inline void PoolAllocator::SyncFirstRun(SizeClass& sizeClass)
{
    const PageHeader* first = At<PageHeader>(sizeClass.freeFirst);
    sizeClass.firstRun = first ? first->freeRuns : 0;
}

PoolAllocator::PageHeader* PoolAllocator::NewPage(SizeClass*& sizeClass)
{
    auto* page = m_PageManager ? static_cast<PageHeader*>(m_PageManager->AllocatePages(this, 1)) : nullptr;
    if (!page) {
        // No page to be had: a larger class that still has room serves.
        for (SizeClass* larger = sizeClass + 1; larger < m_Classes + kClassCount; ++larger) {
            if (larger->freeFirst) {
                sizeClass = larger;
                return At<PageHeader>(larger->freeFirst);
            }
        }
        return nullptr;
    }
    const uint32_t blockSize = sizeClass->blockSize;
    FreeRun* run = reinterpret_cast<FreeRun*>(reinterpret_cast<char*>(page) + kPageHeaderSize);
    page->magicStart = kMagicStart;
    page->freeRuns = PageRange::ToOffset(run);
    page->blockSize = blockSize;
    page->allocated = 0;
    page->capacity = kCapacities.blocks[ClassIndex(blockSize)];
    page->magicEnd = kMagicEnd;
    ms_PageClasses[PageRange::ToOffset(page) >> PageRange::kPageShift] = static_cast<uint8_t>(ClassIndex(blockSize));
    run->next = 0;
    run->count = page->capacity;
    Append(sizeClass->freeFirst, sizeClass->freeLast, page);
    // The caller takes the page's first block, sets the class's first run
    // and counts the page with the block.
    return page;
}

void* PoolAllocator::PageFilled(SizeClass& sizeClass, PageHeader* page, void* block)
{
    Unlink(sizeClass.freeFirst, sizeClass.freeLast, page);
    Append(sizeClass.fullFirst, sizeClass.fullLast, page);
    SyncFirstRun(sizeClass);
    sizeClass.usage.AddFullPages(1);
    m_Total.AddFullPages(1);
    return block;
}

void PoolAllocator::Free(const void* block)
{
    if (AllocatorLock::IsSingleThreaded()) [[likely]] {
        if (block)
            FreeSingleThreaded(block);
    } else {
        FreeShared(block);
    }
}

void* PoolAllocator::MallocGuarded(uint32_t size)
{
    // Only called while other threads are about.
    AllocatorLockGuard guard(m_Lock);
    return MallocLocked(size);
}

void PoolAllocator::FreeShared(const void* block)
{
    // Only called while other threads are about.
    if (!block)
        return;
    PoolThreadCache& cache = t_PoolThreadCache;
    if (cache.pool.load(std::memory_order_relaxed) == this && PushCached(cache, block))
        return;
    FreeUncached(block);
}

void PoolAllocator::PageUnfilled(SizeClass& sizeClass, PageHeader* page)
{
    Unlink(sizeClass.fullFirst, sizeClass.fullLast, page);
    Append(sizeClass.freeFirst, sizeClass.freeLast, page);
    SyncFirstRun(sizeClass);
    --sizeClass.usage.fullPages;
    --m_Total.fullPages;
}

inline void PoolAllocator::ReleasePage(SizeClass& sizeClass, PageHeader* page)
{
    Unlink(sizeClass.freeFirst, sizeClass.freeLast, page);
    SyncFirstRun(sizeClass);
    // The counters change as one vector, as the block's free just changed
    // them: a single counter stored on its own would hold up the next
    // allocation's load of all four.
    const pool_paths::Counters onePage = {1, 0, 0, 0};
    pool_paths::CountFree(sizeClass.usage, onePage);
    pool_paths::CountFree(m_Total, onePage);
    m_PageManager->FreePages(this, page, 1);
}

void PoolAllocator::PageChanged(SizeClass& sizeClass, PageHeader* page, bool wasFull)
{
    if (wasFull)
        PageUnfilled(sizeClass, page);
    else
        ReleasePage(sizeClass, page);
}

void* PoolAllocator::ReAllocNoThrow(void* block, uint32_t size)
{
    AllocatorScopedLock guard(m_Lock);
    if (!block)
        return MallocLocked(size);
    const uint32_t oldSize = PageOf(block)->blockSize;
    const uint64_t newSize = (uint64_t(size) + 15) & ~uint64_t(15);
    if (newSize > oldSize || (oldSize > 16 && newSize < oldSize / 2)) {
        void* moved = MallocLocked(size);
        if (!moved)
            return newSize > oldSize ? nullptr : block;
        std::memcpy(moved, block, std::min(oldSize, size));
        FreeLocked(block);
        return moved;
    }
    const int64_t delta = int64_t(size) - int64_t(oldSize);
    m_Classes[ClassIndex(oldSize)].usage.AdjustRequested(delta);
    m_Total.AdjustRequested(delta);
    return block;
}

void PoolAllocator::FreeAll()
{
    AllocatorScopedLock guard(m_Lock);
    // No cache may keep a block of a page given back here.
    ReclaimThreadCaches();
    for (SizeClass& sizeClass : m_Classes) {
        for (uint32_t* first : {&sizeClass.freeFirst, &sizeClass.fullFirst}) {
            while (PageHeader* page = At<PageHeader>(*first)) {
                *first = page->next;
                m_PageManager->FreePages(this, page, 1);
            }
        }
        sizeClass.freeLast = sizeClass.fullLast = 0;
        sizeClass.firstRun = 0;
        sizeClass.usage.ClearCurrent();
    }
    m_Total.ClearCurrent();
}

void* PoolAllocator::MallocDebugNoThrow(uint32_t size, const char*, const char*, int32_t)
{
    AllocatorScopedLock guard(m_Lock);
    return MallocNoThrow(size);
}

void* PoolAllocator::ReAllocDebugNoThrow(void* block, uint32_t size, const char*, const char*, int32_t)
{
    AllocatorScopedLock guard(m_Lock);
    return ReAllocNoThrow(block, size);
}

void PoolAllocator::FreeDebug(const void* block, const char*, int32_t)
{
    AllocatorScopedLock guard(m_Lock);
    Free(block);
}

void* PoolAllocator::Transfert(Allocator* target, void* block, uint32_t size)
{
    AllocatorScopedLock guard(m_Lock);
    void* moved = target->MallocNoThrow(size);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, std::min(PageOf(block)->blockSize, size));
    FreeLocked(block);
    return moved;
}

void* PoolAllocator::TransfertDebug(Allocator* target, void* block, uint32_t size, const char*, const char*,
                                    int32_t)
{
    return Transfert(target, block, size);
}

bool PoolAllocator::GatherFreeRuns(const PageHeader* page, uint32_t* runs, uint32_t& runCount) const
{
    // A page whose free list does not add up is left out of the dump rather
    // than read blindly.
    const uint32_t pageOffset = PageRange::ToOffset(page);
    const uint32_t firstBlock = pageOffset + kPageHeaderSize;
    const uint32_t end = pageOffset + PageRange::kPageSize;
    uint32_t freeBlocks = 0;
    runCount = 0;
    for (uint32_t offset = page->freeRuns; offset; offset = At<FreeRun>(offset)->next) {
        if (runCount == 256 || offset < firstBlock || offset >= end || (offset - firstBlock) % page->blockSize)
            return false;
        const FreeRun* run = At<FreeRun>(offset);
        if (run->count == 0 || run->count > page->capacity)
            return false;
        freeBlocks += run->count;
        runs[runCount++] = offset;
    }
    if (freeBlocks != page->capacity - page->allocated)
        return false;
    std::sort(runs, runs + runCount);
    return true;
}

void PoolAllocator::DumpStatistics(uint32_t flags, AllocatorStatMarker*, AllocatorStatMarker*, OutputStream* stream,
                                   char* header)
{
    StreamStatisticsWriter writer(stream);
    DumpStatistics(flags, writer, header);
}

void PoolAllocator::DumpStatistics(uint32_t flags, StatisticsWriter& writer, const char* header)
{
    AllocatorScopedLock guard(m_Lock);
    // The blocks of threads' caches are free blocks to a dump: back into
    // their pages first, and out of the counters.
    ReclaimThreadCaches();
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    if (header)
        writer.Print("%s", header);

    if (flags & kDumpUsage) {
        writer.Print("\r\nDumping usage statistics for PoolAllocator " OXA_DUMP_ADDRESS "\tOverhead per alloc: %u\r\n",
                     self, 0u);
        writer.PrintUsageHeading("Pool Size");
        char name[16];
        for (const SizeClass& sizeClass : m_Classes) {
            std::snprintf(name, sizeof(name), "%u", sizeClass.blockSize);
            writer.PrintUsageRow(name, sizeClass.usage);
        }
        writer.PrintUsageRow("TOTAL", m_Total);
        writer.Print("\r\n");
    }
    if (flags & kDumpTags)
        writer.Print("\r\nDumping tags statistics for PoolAllocator " OXA_DUMP_ADDRESS "\tOverhead per alloc: %u\r\n",
                     self, 0u);

    uint32_t runs[256];
    uint32_t runCount = 0;
    const uint8_t ownIndex = m_PageManager ? m_PageManager->GetOwnerIndex(this) : 0xFF;
    auto ownsPage = [&](const PageHeader* page) {
        return m_PageManager && (m_PageManager->GetPageEntry(page) >> 24) == ownIndex;
    };

    if (flags & kDumpBlocks) {
        bool opened = false;
        for (const SizeClass& sizeClass : m_Classes) {
            if (!sizeClass.usage.pages)
                continue;
            if (!opened) {
                writer.Print("\r\nDumping allocations for PoolAllocator " OXA_DUMP_ADDRESS "\r\n", self);
                opened = true;
            }
            writer.Print("Pool: %u bytes\r\n", sizeClass.blockSize);
            for (uint32_t first : {sizeClass.fullFirst, sizeClass.freeFirst}) {
                for (const PageHeader* page = At<PageHeader>(first); page; page = At<PageHeader>(page->next)) {
                    if (!ownsPage(page) || !GatherFreeRuns(page, runs, runCount))
                        continue;
                    writer.Print("%-12s\t%12s\r\n", "Address", "Used size");
                    const char* block = reinterpret_cast<const char*>(page) + kPageHeaderSize;
                    uint32_t nextRun = 0;
                    for (uint32_t k = 0; k < page->capacity; ++k, block += page->blockSize) {
                        if (nextRun < runCount && PageRange::ToOffset(block) == runs[nextRun]) {
                            const uint32_t skip = At<FreeRun>(runs[nextRun])->count;
                            ++nextRun;
                            k += skip - 1;
                            block += uint64_t(skip - 1) * page->blockSize;
                            continue;
                        }
                        writer.Print(OXA_DUMP_ADDRESS "\t%14u\r\n", reinterpret_cast<uintptr_t>(block),
                                     page->blockSize);
                    }
                    writer.Print("Number of allocations: %u\tMax number of allocations: %u\r\n\r\n",
                                 page->allocated, page->capacity);
                }
            }
        }
        if (opened)
            writer.Print("\r\nEnd of allocations for PoolAllocator " OXA_DUMP_ADDRESS "\r\n", self);
    }

    if (flags & kDumpFreeLists) {
        writer.Print("\r\nDumping freelists for PoolAllocator " OXA_DUMP_ADDRESS "\r\n", self);
        for (const SizeClass& sizeClass : m_Classes) {
            for (uint32_t first : {sizeClass.fullFirst, sizeClass.freeFirst}) {
                for (const PageHeader* page = At<PageHeader>(first); page; page = At<PageHeader>(page->next)) {
                    if (!ownsPage(page) || !GatherFreeRuns(page, runs, runCount) || !runCount)
                        continue;
                    writer.Print("\r\nFreelist PoolAllocatorPage: " OXA_DUMP_ADDRESS
                                 "(max alloc size: %u bytes)\r\n%-12s\t%12s\r\n",
                                 reinterpret_cast<uintptr_t>(page), page->blockSize, "Address", "size");
                    for (uint32_t i = 0; i < runCount; ++i)
                        writer.Print(OXA_DUMP_ADDRESS "\t%14u\r\n",
                                     reinterpret_cast<uintptr_t>(At<char>(runs[i])), At<FreeRun>(runs[i])->count);
                    writer.Print("Number of nodes: %u\r\n", runCount);
                }
            }
        }
        writer.Print("\r\nEnd of freelists for PoolAllocator " OXA_DUMP_ADDRESS "\r\n", self);
    }
    writer.Flush();
}

} // namespace oxa
