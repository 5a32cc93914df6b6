#include <base/PackedAllocator.h>
#include <base/Mem.h>
#include <base/PageManager.h>
#include <base/PageRange.h>

#include "PackedRunSet.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

namespace oxa {

struct PackedAllocator::RunEntry {
    PackedRunLink link; // first: a set's node is its entry
    RunHeader* run;     // the next free entry while unused
    // Copies of the run header's allocations and pages, which share a cache
    // line of their own there: the header's copies are written, these are
    // the ones read.
    uint32_t allocations;
    uint32_t pages;
    // Where the run's biggest free chunk was when the run was last used (an
    // offset in the page range, 0 for none): only a hint for fetching ahead.
    uint32_t biggestChunk;
};

namespace {

// Runs of more than this many pages hold a single block at a time.
constexpr uint32_t kLargeRunPages = 25;
constexpr uint8_t kChunkTag = 254;

// Chunk size of a request: room for the header, at least 48 bytes, a
// multiple of 16. Zero when the request cannot be represented in 32 bits.
uint32_t ChunkSizeFor(uint32_t size)
{
    const uint64_t chunk = (std::max<uint64_t>(uint64_t(size) + PackedAllocator::kBlockHeaderSize, 40) + 15) & ~uint64_t(15);
    return chunk > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(chunk);
}

uint32_t RunPagesFor(uint32_t chunkSize)
{
    if (chunkSize <= 4096 - PackedAllocator::kRunHeaderSize)
        return PackedAllocator::kMinRunPages;
    const uint32_t pages = static_cast<uint32_t>((uint64_t(chunkSize) + 127) / 4096) + 1;
    return std::max(pages, PackedAllocator::kMinRunPages);
}

} // namespace

PackedAllocator::PackedAllocator(const char* name, uint32_t fullThreshold, PageManagerPageTable* pageManager)
    : m_ErrorCategory(0xFFFFFFFFu),
      m_FullThreshold(fullThreshold),
      m_PageManager(pageManager ? pageManager : PageManagerPageTable::GetSingletonInstance())
{
    if (m_PageManager)
        m_PageManager->RegisterOwner(this);
    m_ErrorCategory = MEM_InitErrorCategory(Mem::GetErrorCategory(), name ? name : "PackedAllocator");
}

PackedAllocator::~PackedAllocator()
{
    // Blocks still allocated are leaks: list them on the debugger output.
    DumpStatistics(kDumpBlocks, nullptr, nullptr, nullptr, nullptr);
    FreeAll();
    ReleaseEntryBlocks();
    if (m_PageManager)
        m_PageManager->UnregisterOwner(this);
    MEM_ExitErrorCategory(m_ErrorCategory);
}

PackedAllocator::RunHeader* PackedAllocator::FromNode(PackedRunLink* node)
{
    return node ? reinterpret_cast<RunEntry*>(node)->run : nullptr;
}

inline PackedAllocator::RunEntry* PackedAllocator::EntryOf(const RunHeader* run) const
{
    const uint32_t number = run->node.parent - 1;
    return &m_EntryBlocks[number / kEntriesPerBlock][number % kEntriesPerBlock];
}

uint32_t PackedAllocator::GetRunCount(bool full) const
{
    const PackedRunSet* set = full ? m_FullRuns : m_FreeRuns;
    return set ? set->GetCount() : 0;
}

bool PackedAllocator::MakeSets()
{
    if (m_FreeRuns)
        return true;
    Allocator* native = Mem::GetNativeAlloc();
    void* memory = native ? native->MallocNoThrow(2 * sizeof(PackedRunSet)) : nullptr;
    if (!memory)
        return false;
    m_FreeRuns = new (memory) PackedRunSet();
    m_FullRuns = new (static_cast<PackedRunSet*>(memory) + 1) PackedRunSet();
    return true;
}

PackedAllocator::RunEntry* PackedAllocator::AcquireEntry(RunHeader* run)
{
    if (!m_FreeEntries) {
        Allocator* native = Mem::GetNativeAlloc();
        if (!native)
            return nullptr;
        if (m_EntryBlockCount == m_EntryBlockCapacity) {
            const uint32_t capacity = m_EntryBlockCapacity ? m_EntryBlockCapacity * 2 : 8;
            auto* blocks = static_cast<RunEntry**>(native->MallocNoThrow(capacity * sizeof(RunEntry*)));
            if (!blocks)
                return nullptr;
            if (m_EntryBlocks) {
                std::memcpy(blocks, m_EntryBlocks, m_EntryBlockCount * sizeof(RunEntry*));
                native->Free(m_EntryBlocks);
            }
            m_EntryBlocks = blocks;
            m_EntryBlockCapacity = capacity;
        }
        auto* block = static_cast<RunEntry*>(native->MallocNoThrow(kEntriesPerBlock * sizeof(RunEntry)));
        if (!block)
            return nullptr;
        m_EntryBlocks[m_EntryBlockCount++] = block;
        // Chained so that the first entry of the block is taken first.
        for (uint32_t i = kEntriesPerBlock; i-- > 0;) {
            block[i].link = PackedRunLink();
            block[i].run = reinterpret_cast<RunHeader*>(m_FreeEntries);
            m_FreeEntries = &block[i];
        }
    }
    RunEntry* entry = m_FreeEntries;
    m_FreeEntries = reinterpret_cast<RunEntry*>(entry->run);
    entry->run = run;
    // The entry's number: its block and its place in the block.
    for (uint32_t b = 0; b < m_EntryBlockCount; ++b) {
        if (entry >= m_EntryBlocks[b] && entry < m_EntryBlocks[b] + kEntriesPerBlock) {
            run->node.parent = b * kEntriesPerBlock + uint32_t(entry - m_EntryBlocks[b]) + 1;
            break;
        }
    }
    return entry;
}

void PackedAllocator::ReleaseEntry(RunHeader* run)
{
    RunEntry* entry = EntryOf(run);
    entry->run = reinterpret_cast<RunHeader*>(m_FreeEntries);
    m_FreeEntries = entry;
    run->node.parent = 0;
}

void PackedAllocator::ReleaseEntryBlocks()
{
    Allocator* native = Mem::GetNativeAlloc();
    if (native) {
        for (uint32_t b = 0; b < m_EntryBlockCount; ++b)
            native->Free(m_EntryBlocks[b]);
        native->Free(m_EntryBlocks);
    }
    m_EntryBlocks = nullptr;
    m_EntryBlockCount = m_EntryBlockCapacity = 0;
    m_FreeEntries = nullptr;
    if (m_FreeRuns) {
        m_FreeRuns->~PackedRunSet();
        m_FullRuns->~PackedRunSet();
        if (native)
            native->Free(m_FreeRuns);
        m_FreeRuns = m_FullRuns = nullptr;
    }
}

inline bool PackedAllocator::IsFull(const RunEntry* entry, uint32_t largest) const
{
    return (entry->pages > kLargeRunPages && entry->allocations >= 1) || largest <= m_FullThreshold;
}

void* PackedAllocator::MallocNoThrow(uint32_t size)
{
    // Without a second thread the guard would take no lock: a plain jump,
    // with the guard's frame kept out of the way.
    if (AllocatorLock::IsSingleThreaded())
        return MallocLocked(size);
    return MallocUnderLock(size);
}

void* PackedAllocator::MallocUnderLock(uint32_t size)
{
    AllocatorScopedLock guard(m_Lock);
    return MallocLocked(size);
}

void* PackedAllocator::MallocLocked(uint32_t size)
{
    if (size == 0)
        return nullptr;
    const uint32_t chunkSize = ChunkSizeFor(size);
    if (!chunkSize || !m_PageManager)
        return nullptr;

    RunHeader* run = nullptr;
    RunEntry* entry = nullptr;
    if (m_FreeRuns) {
        if (PackedRunLink* found = m_FreeRuns->LowerBound(chunkSize)) {
            entry = reinterpret_cast<RunEntry*>(found);
            run = entry->run;
            // The run's header, the chunk that the block will most likely
            // come from (its biggest: the run was chosen for it) and the
            // place where the chunk's rest will be written are each found
            // only from the one before, and usually all miss the cache: ask
            // for them together. The hint may be stale; a fetch never faults.
            char* const header = reinterpret_cast<char*>(run);
            char* const biggest = PageRange::Base() + entry->biggestChunk;
            __builtin_prefetch(header);
            __builtin_prefetch(header + 64, 1);
            __builtin_prefetch(biggest, 1);
            __builtin_prefetch(biggest + MemChunkTree::GetNodeSize() - 1, 1);
            __builtin_prefetch(biggest + chunkSize, 1);
            __builtin_prefetch(biggest + chunkSize + MemChunkTree::GetNodeSize() - 1, 1);
        }
    }
    if (!run) {
        if (!MakeSets())
            return nullptr;
        const uint32_t pages = RunPagesFor(chunkSize);
        void* memory = m_PageManager->AllocatePages(this, pages);
        if (!memory)
            return nullptr;
        run = new (memory) RunHeader();
        if (!AcquireEntry(run)) {
            m_PageManager->FreePages(this, memory, pages);
            return nullptr;
        }
        run->magicStart = kMagicStart;
        run->allocations = 0;
        run->pages = pages;
        EntryOf(run)->allocations = 0;
        EntryOf(run)->pages = pages;
        EntryOf(run)->biggestChunk = 0;
        run->magicEnd = kMagicEnd;
        run->freeChunks.InsertChunk(static_cast<char*>(memory) + kRunHeaderSize,
                                    pages * PageRange::kPageSize - kRunHeaderSize, kChunkTag);
        run->largestFreeChunk = run->freeChunks.GetBiggestChunkSize();
        entry = EntryOf(run);
        m_FreeRuns->Insert(&entry->link, run->largestFreeChunk);
        m_Usage.AddPages(pages);
    }

    // The run's key is its biggest free chunk, and the run was chosen (or
    // made) for a key of at least chunkSize: the chunk fits.
    uint32_t taken = chunkSize;
    // The entry's key is the run's largest free chunk.
    const uint32_t key = entry->link.key;
    uint32_t largest = key;
    char* chunk = static_cast<char*>(run->freeChunks.GetFittingChunk(taken, largest));
    entry->biggestChunk = PageRange::ToOffset(run->freeChunks.GetBiggestChunk());
    BlockHeader* header = reinterpret_cast<BlockHeader*>(chunk);
    header->magic = kBlockMagic;
    header->usableSize = taken - kBlockHeaderSize;
    header->requestedSize = size;
    run->allocations = ++entry->allocations;
    m_Usage.AddAllocation(size, header->usableSize);

    PackedRunLink* node = &entry->link;
    if (IsFull(entry, largest)) {
        m_FreeRuns->Remove(node);
        run->largestFreeChunk = largest;
        m_FullRuns->Insert(node, largest);
        m_Usage.AddFullPages(entry->pages);
    } else if (largest != key) {
        // The key only shrinks here; the run moves only if it passes its
        // predecessor.
        run->largestFreeChunk = largest;
        if (m_FreeRuns->PrecededAbove(node, largest)) {
            m_FreeRuns->Remove(node);
            m_FreeRuns->Insert(node, largest);
        } else {
            m_FreeRuns->SetKeyInPlace(node, largest);
        }
    }
    return chunk + kBlockHeaderSize;
}

void PackedAllocator::Free(const void* block)
{
    if (!block)
        return;
    if (AllocatorLock::IsSingleThreaded())
        return FreeLocked(block);
    FreeUnderLock(block);
}

void PackedAllocator::FreeUnderLock(const void* block)
{
    AllocatorScopedLock guard(m_Lock);
    FreeLocked(block);
}

void PackedAllocator::FreeLocked(const void* block)
{
    RunHeader* run = GetRun(block);
    char* chunk = const_cast<char*>(static_cast<const char*>(block)) - kBlockHeaderSize;
    const BlockHeader* header = reinterpret_cast<BlockHeader*>(chunk);
    const uint32_t usable = header->usableSize;
    // The chunk after the block, which the block merges with when it is
    // free, and the header's counts, written below.
    __builtin_prefetch(chunk + usable + kBlockHeaderSize);
    __builtin_prefetch(reinterpret_cast<char*>(run) + 64, 1);
    --m_Usage.allocations;
    m_Usage.requestedBytes -= header->requestedSize;
    m_Usage.usedBytes -= usable;

    RunEntry* entry = EntryOf(run);
    const uint32_t key = entry->link.key;
    const bool wasFull = IsFull(entry, key);
    // The freed chunk, merged with its neighbours, is the biggest one or the
    // biggest one is still what it was.
    const uint32_t merged = run->freeChunks.InsertChunk(chunk, usable + kBlockHeaderSize, kChunkTag);
    entry->biggestChunk = PageRange::ToOffset(run->freeChunks.GetBiggestChunk());
    run->allocations = --entry->allocations;
    const uint32_t largest = std::max(key, merged);
    const bool nowFull = IsFull(entry, largest);

    if (entry->allocations) {
        if (largest == key && wasFull == nowFull)
            return;
        PackedRunSet& set = wasFull ? *m_FullRuns : *m_FreeRuns;
        PackedRunLink* node = &entry->link;
        run->largestFreeChunk = largest;
        if (wasFull == nowFull && !set.FollowedBelow(node, largest)) {
            set.SetKeyInPlace(node, largest);
        } else if (wasFull) {
            set.Remove(node);
            if (nowFull) {
                m_FullRuns->Insert(node, largest);
            } else {
                m_Usage.fullPages -= entry->pages;
                m_FreeRuns->Insert(node, largest);
            }
        } else {
            set.Remove(node);
            m_FreeRuns->Insert(node, largest);
        }
        return;
    }

    // The run's last block: give the run back.
    const uint32_t pages = entry->pages;
    if (wasFull) {
        m_Usage.fullPages -= pages;
        m_FullRuns->Remove(&entry->link);
    } else {
        m_FreeRuns->Remove(&entry->link);
    }
    ReleaseEntry(run);
    m_Usage.pages -= pages;
    m_PageManager->FreePages(this, run, pages);
}

void PackedAllocator::FetchForFree(const void* block) const
{
    char* const run = reinterpret_cast<char*>(GetRun(block));
    __builtin_prefetch(run);
    __builtin_prefetch(run + 64, 1);
    __builtin_prefetch(static_cast<const char*>(block) + GetUsableSize(block));
}

void* PackedAllocator::ReAllocNoThrow(void* block, uint32_t size)
{
    AllocatorScopedLock guard(m_Lock);
    if (!block)
        return MallocLocked(size);
    const uint32_t oldSize = GetUsableSize(block);
    const uint64_t newSize = (uint64_t(size) + 15) & ~uint64_t(15);
    if (newSize > oldSize || (newSize > 40 && newSize < oldSize / 2)) {
        // A request of `size` takes the same chunk as one of `newSize`, and
        // the block records what was asked for.
        FetchForFree(block);
        void* moved = MallocLocked(size);
        if (!moved)
            return newSize > oldSize ? nullptr : block;
        std::memcpy(moved, block, std::min<uint64_t>(newSize, oldSize));
        FreeLocked(block);
        return moved;
    }
    BlockHeader* header = reinterpret_cast<BlockHeader*>(static_cast<char*>(block) - kBlockHeaderSize);
    m_Usage.AdjustRequested(int64_t(size) - int64_t(header->requestedSize));
    header->requestedSize = size;
    return block;
}

void PackedAllocator::FreeAll()
{
    AllocatorScopedLock guard(m_Lock);
    m_Usage.ClearCurrent();
    for (PackedRunSet* set : {m_FreeRuns, m_FullRuns}) {
        if (!set)
            continue;
        while (PackedRunLink* node = set->GetFirst()) {
            RunHeader* run = FromNode(node);
            set->Remove(node);
            ReleaseEntry(run);
            m_PageManager->FreePages(this, run, run->pages);
        }
    }
}

void* PackedAllocator::MallocDebugNoThrow(uint32_t size, const char*, const char*, int32_t)
{
    AllocatorScopedLock guard(m_Lock);
    return MallocNoThrow(size);
}

void* PackedAllocator::ReAllocDebugNoThrow(void* block, uint32_t size, const char*, const char*, int32_t)
{
    AllocatorScopedLock guard(m_Lock);
    void* result = ReAllocNoThrow(block, size);
    if (!result)
        vError(kMallocFailed);
    return result;
}

void PackedAllocator::FreeDebug(const void* block, const char*, int32_t)
{
    AllocatorScopedLock guard(m_Lock);
    Free(block);
}

void* PackedAllocator::Transfert(Allocator* target, void* block, uint32_t size)
{
    FetchForFree(block);
    void* moved = target->MallocNoThrow(size);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, std::min(GetUsableSize(block), size));
    Free(block);
    return moved;
}

void* PackedAllocator::TransfertDebug(Allocator* target, void* block, uint32_t size, const char*, const char*,
                                      int32_t)
{
    return Transfert(target, block, size);
}

void PackedAllocator::DumpStatistics(uint32_t flags, AllocatorStatMarker*, AllocatorStatMarker*, OutputStream* stream,
                                     char* header)
{
    StreamStatisticsWriter writer(stream);
    DumpStatistics(flags, writer, header);
}

void PackedAllocator::DumpRun(StatisticsWriter& writer, uint32_t flags, RunHeader* run)
{
    char* const start = reinterpret_cast<char*>(run);
    char* const end = start + uint64_t(run->pages) * PageRange::kPageSize;
    const uint64_t payload = uint64_t(run->pages) * PageRange::kPageSize - kRunHeaderSize;

    // Walk the run: free chunks in address order, blocks by their sizes. The
    // walk stops at anything that does not fit the run, and the totals tell
    // whether it added up.
    if (flags & kDumpBlocks)
        writer.Print("%-12s\t%12s\r\n", "Address", "Used size");
    MemChunkTree::Iterator chunk = run->freeChunks.Begin();
    char* position = start + kRunHeaderSize;
    uint64_t freeBytes = 0;
    uint64_t blockBytes = 0;
    uint32_t blocks = 0;
    while (position < end) {
        if (chunk != run->freeChunks.End()) {
            char* chunkAddress = static_cast<char*>(chunk.GetAddress());
            if (chunkAddress < start + kRunHeaderSize || chunkAddress + chunk.GetSize() > end)
                break;
            if (chunkAddress == position) {
                position += chunk.GetSize();
                freeBytes += chunk.GetSize();
                ++chunk;
                continue;
            }
        }
        const uint32_t usable = reinterpret_cast<BlockHeader*>(position)->usableSize;
        const uint64_t step = uint64_t(usable) + kBlockHeaderSize;
        if (step < 48 || (step & 15) || position + step > end)
            break;
        if (flags & kDumpBlocks)
            writer.Print(OXA_DUMP_ADDRESS "\t%14u\r\n", reinterpret_cast<uintptr_t>(position + kBlockHeaderSize), usable);
        position += step;
        blockBytes += step;
        ++blocks;
    }
    const bool consistent = position == end && freeBytes + blockBytes == payload && blocks == run->allocations;
    if ((flags & kDumpBlocks) && consistent)
        writer.Print("Number of allocations: %u\r\n\r\n", blocks);

    if ((flags & kDumpFreeLists) && run->freeChunks.GetCount()) {
        writer.Print("\r\nFreelist PackedAllocatorPage: " OXA_DUMP_ADDRESS " PageCount: %u PageSize: %u\r\n%-12s\t%12s\r\n",
                     reinterpret_cast<uintptr_t>(run), run->pages, run->pages * PageRange::kPageSize, "Address", "size");
        uint32_t nodes = 0;
        for (MemChunkTree::Iterator it = run->freeChunks.Begin(); it != run->freeChunks.End(); ++it, ++nodes)
            writer.Print(OXA_DUMP_ADDRESS "\t%16u\r\n", reinterpret_cast<uintptr_t>(it.GetAddress()), it.GetSize());
        if (consistent && nodes)
            writer.Print("Number of nodes: %u\r\n", nodes);
    }
}

void PackedAllocator::DumpStatistics(uint32_t flags, StatisticsWriter& writer, const char* header)
{
    AllocatorScopedLock guard(m_Lock);
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    if (header)
        writer.Print("%s", header);
    if (flags & kDumpUsage) {
        writer.Print("\r\nDumping memory usage statistics for PackedAllocator " OXA_DUMP_ADDRESS
                     "\tOverhead per alloc: %u\r\n",
                     self, kBlockHeaderSize);
        writer.PrintUsageHeading("");
        writer.PrintUsageRow("", m_Usage);
    }
    if (flags & kDumpTags)
        writer.Print("\r\nDumping tags statistics for PackedAllocator " OXA_DUMP_ADDRESS "\tOverhead per alloc: %u\r\n",
                     self, kBlockHeaderSize);
    if ((flags & (kDumpBlocks | kDumpFreeLists)) && GetRunCount(false) + GetRunCount(true)) {
        writer.Print("\r\nDumping page statistics for PackedAllocator " OXA_DUMP_ADDRESS "\r\n", self);
        for (const PackedRunSet* set : {m_FreeRuns, m_FullRuns}) {
            for (PackedRunLink* node = set->GetFirst(); node; node = set->Next(node))
                DumpRun(writer, flags, FromNode(node));
        }
        writer.Print("\r\nEnd of page statistics for PackedAllocator " OXA_DUMP_ADDRESS "\r\n", self);
    }
    writer.Flush();
}

} // namespace oxa
