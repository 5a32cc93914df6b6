#pragma once

#include <base/Allocator.h>
#include <base/AllocatorLock.h>
#include <base/AllocatorStatistics.h>
#include <base/IntrusiveTree.h>
#include <base/MemChunkTree.h>
#include <base/PageManager.h>

#include <cstdint>

namespace oxa {

class PageManagerPageTable;
class PackedRunSet;
struct PackedRunLink;

// Blocks of any size packed into runs of pages, with a 16-byte header each,
// best fit, and freed blocks merged with their free neighbours. Runs are
// filed by their largest free chunk in one of two sets: runs with free space
// and full runs.
class PackedAllocator : public Allocator {
public:
    static constexpr uint32_t kRunHeaderSize = 128;
    static constexpr uint32_t kBlockHeaderSize = 16;
    static constexpr uint32_t kMinRunPages = 4;
    static constexpr uint32_t kMagicStart = 0xBAAAAAABu;
    static constexpr uint32_t kMagicEnd = 0xEAAAAAAEu;
    static constexpr uint32_t kBlockMagic = 0xB123456Bu;

    // The header at the start of every run (its first 128 bytes). References
    // inside it are 32-bit offsets in the page range (see PageRange).
    struct RunHeader {
        uint32_t magicStart;
        // The run's place in one of the two sets, keyed by the largest free
        // chunk. The sets' tree nodes themselves live in the allocator's run
        // index (see RunEntry): `node.parent` holds the number of the run's
        // entry there, plus one.
        RangeTreeNode node;
        MemChunkTree freeChunks{1};
        uint32_t largestFreeChunk;
        uint32_t allocations;
        uint32_t pages;
        uint32_t magicEnd;
    };
    static_assert(sizeof(RunHeader) <= kRunHeaderSize);

    struct BlockHeader {
        uint32_t magic;
        uint32_t usableSize;
        // The size asked for, so that freeing gives back to the requested-bytes
        // counter exactly what the allocation added.
        uint32_t requestedSize;
        uint32_t reserved;
    };
    static_assert(sizeof(BlockHeader) == kBlockHeaderSize);

    // Pages come from the given page manager, by default the process's.
    PackedAllocator(const char* name, uint32_t fullThreshold, PageManagerPageTable* pageManager = nullptr);
    ~PackedAllocator() override;

    void* MallocNoThrow(uint32_t size) override;
    void Free(const void* block) override;
    void FreeAll() override;
    void* ReAllocNoThrow(void* block, uint32_t size) override;
    void DumpStatistics(uint32_t flags, AllocatorStatMarker* from, AllocatorStatMarker* to, OutputStream* stream,
                        char* header) override;
    bool ValidateMemory() override { return true; }
    bool IsValidPointer(const void*) override { return true; }
    uint32_t GetMaxSupportedAllocSize() const override { return 0xFFFFFFFFu; }
    uint32_t GetErrorCategory() const override { return m_ErrorCategory; }
    void* MallocDebugNoThrow(uint32_t size, const char* tag, const char* file, int32_t line) override;
    void* ReAllocDebugNoThrow(void* block, uint32_t size, const char* tag, const char* file, int32_t line) override;
    void FreeDebug(const void* block, const char* file, int32_t line) override;
    void* Transfert(Allocator* target, void* block, uint32_t size) override;
    void* TransfertDebug(Allocator* target, void* block, uint32_t size, const char* tag, const char* file,
                         int32_t line) override;

    void DumpStatistics(uint32_t flags, StatisticsWriter& writer, const char* header);

    const AllocatorUsageRecord& GetUsage() const { return m_Usage; }
    uint32_t GetFullThreshold() const { return m_FullThreshold; }
    static uint32_t GetUsableSize(const void* block)
    {
        return reinterpret_cast<const BlockHeader*>(static_cast<const char*>(block) - kBlockHeaderSize)->usableSize;
    }
    // The run holding a block, and the runs of each set (for inspection).
    RunHeader* GetRun(const void* block) const
    {
        return reinterpret_cast<RunHeader*>(m_PageManager->GetRunStart(block));
    }
    uint32_t GetRunCount(bool full) const;

private:
    // A run's place in the sets, and copies of what is read of its header.
    // Run headers all lie at the start of a page, so they share a handful of
    // cache sets: what a search reads per run is kept together in the
    // allocator's own memory instead, in blocks of kEntriesPerBlock that
    // never move.
    struct RunEntry;
    static constexpr uint32_t kEntriesPerBlock = 256;

    // An entry for a new run (its number in run->node.parent); null when the
    // native allocator has no room.
    RunEntry* AcquireEntry(RunHeader* run);
    void ReleaseEntry(RunHeader* run);
    RunEntry* EntryOf(const RunHeader* run) const;
    // Makes the two sets on first use; false when the native allocator has
    // no room for them.
    bool MakeSets();
    void ReleaseEntryBlocks();

    void* MallocLocked(uint32_t size);
    // The plain forms under the guard, kept out of line: on one thread the
    // plain forms jump straight to the locked ones.
    [[gnu::noinline]] void* MallocUnderLock(uint32_t size);
    [[gnu::noinline]] void FreeUnderLock(const void* block);
    void FreeLocked(const void* block);
    // Asks ahead for what freeing the block will read: its run's header and
    // the chunk after it. For a block freed after its contents are copied.
    void FetchForFree(const void* block) const;
    // Whether a run whose biggest free chunk is `largest` counts as full.
    bool IsFull(const RunEntry* entry, uint32_t largest) const;
    static RunHeader* FromNode(PackedRunLink* node);
    void DumpRun(StatisticsWriter& writer, uint32_t flags, RunHeader* run);

    AllocatorUsageRecord m_Usage;
    uint32_t m_ErrorCategory;
    AllocatorLock m_Lock;
    // Both sets live in one block of native memory, made with the first run.
    PackedRunSet* m_FreeRuns = nullptr;
    PackedRunSet* m_FullRuns = nullptr;
    RunEntry** m_EntryBlocks = nullptr;
    uint32_t m_EntryBlockCount = 0;
    uint32_t m_EntryBlockCapacity = 0;
    RunEntry* m_FreeEntries = nullptr;
    uint32_t m_FullThreshold;
    PageManagerPageTable* m_PageManager;
};

} // namespace oxa
