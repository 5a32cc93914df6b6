/*
 * Hands out blocks of whole pages taken from a page manager and keeps a list of each block's
 * address and page count. Every free, resize or check first looks the address up in that list, so
 * only the exact start of a block is recognised and the cost grows with the number of blocks. The
 * public methods take m_Lock, while the Locked ones and Find expect it to be held. The allocator
 * registers as an owner with the manager before it takes pages, and it unregisters after giving
 * them all back.
 */
#include <base/Mem.h>
#include <base/PageAllocator.h>
#include <base/PageManager.h>
#include <base/PageRange.h>

#include <algorithm>
#include <cstring>

namespace oxa {

PageAllocator::PageAllocator(PageManagerPageTable* pageManager)
    : m_Records(ContainerAllocatorGeneralAlloc<Record>(Mem::GetGeneralAlloc())),
      m_PageManager(pageManager ? pageManager : PageManagerPageTable::GetSingletonInstance())
{
    if (m_PageManager)
        m_PageManager->RegisterOwner(this);
}

PageAllocator::~PageAllocator()
{
    // Allocations still held are leaks: list them on the debugger output.
    DumpStatistics(kDumpBlocks, nullptr, nullptr, nullptr, nullptr);
    // The pages must go back before UnregisterOwner, because the manager marks pages with the
    // owner's slot and may give that slot to another allocator.
    FreeAll();
    if (m_PageManager)
        m_PageManager->UnregisterOwner(this);
}

// The pointer returned leads into m_Records, so it holds only until the list next changes.
const PageAllocator::Record* PageAllocator::Find(const void* block) const
{
    for (const Record& record : m_Records) {
        if (record.address == block)
            return &record;
    }
    return nullptr;
}

// Returns 0 for an address that is not the start of a held block.
uint32_t PageAllocator::GetPageCount(const void* block)
{
    AllocatorScopedLock guard(m_Lock);
    const Record* record = Find(block);
    return record ? record->pages : 0;
}

void* PageAllocator::MallocNoThrow(uint32_t size)
{
    AllocatorScopedLock guard(m_Lock);
    return MallocLocked(size);
}

void* PageAllocator::MallocLocked(uint32_t size)
{
    if (size == 0 || !m_PageManager)
        return nullptr;
    // The sum is made in 64 bits since a size close to 4 GiB would wrap in 32. One byte takes a
    // page, and one byte more than a page takes two.
    const uint32_t pages = static_cast<uint32_t>((uint64_t(size) + PageRange::kPageSize - 1) >> PageRange::kPageShift);
    void* block = m_PageManager->AllocatePages(this, pages);
    if (!block)
        return nullptr;
    // The record list grows through the general allocator; without room for
    // the record the pages go back.
    try {
        m_Records.push_back({block, pages});
    } catch (...) {
        m_PageManager->FreePages(this, block, pages);
        return nullptr;
    }
    m_Usage.AddAllocation(size, size);
    m_Usage.AddPages(pages);
    m_Usage.AddFullPages(pages);
    return block;
}

void PageAllocator::Free(const void* block)
{
    if (!block)
        return;
    AllocatorScopedLock guard(m_Lock);
    FreeLocked(block);
}

void PageAllocator::FreeLocked(const void* block)
{
    // An unknown address is ignored, so neither the usage counts nor the manager see it.
    auto record = std::find_if(m_Records.begin(), m_Records.end(),
                               [block](const Record& candidate) { return candidate.address == block; });
    if (record == m_Records.end())
        return;
    m_Usage.pages -= record->pages;
    m_Usage.fullPages -= record->pages;
    // The record supplies the address and length, so it is erased only after the pages are back.
    m_PageManager->FreePages(this, record->address, record->pages);
    m_Records.erase(record);
}

// A null block acts as a new allocation, and only that path reports a failure through vError. An
// unknown block gives null. If growing fails, null is returned and the old block stays allocated.
void* PageAllocator::ReAllocNoThrow(void* block, uint32_t size)
{
    AllocatorScopedLock guard(m_Lock);
    if (!block) {
        void* result = MallocLocked(size);
        if (!result)
            vError(kMallocFailed);
        return result;
    }
    const Record* record = Find(block);
    if (!record)
        return nullptr;
    // Copied out of the record now, because MallocLocked may grow m_Records and leave the pointer
    // dangling.
    const uint64_t held = uint64_t(record->pages) * PageRange::kPageSize;
    // The block stays while the new size fills at least half of it: one of 4 pages serves 2 to 4
    // pages, and a smaller size moves.
    if (held >= size && size >= held / 2)
        return block;
    void* moved = MallocLocked(size);
    // When shrinking finds no new pages the old block still fits and is kept. A size of 0 ends
    // here too, as MallocLocked refuses it.
    if (!moved)
        return size > held ? nullptr : block;
    std::memcpy(moved, block, std::min<uint64_t>(held, size));
    FreeLocked(block);
    return moved;
}

void PageAllocator::FreeAll()
{
    AllocatorScopedLock guard(m_Lock);
    // Each pass erases the front record, so the loop ends; without a page manager no record was
    // ever made.
    while (!m_Records.empty())
        FreeLocked(m_Records.front().address);
}

bool PageAllocator::IsValidPointer(const void* block)
{
    if (!block || !m_PageManager)
        return false;
    uint32_t pages = 0;
    {
        // The list can move while another thread allocates: read it locked.
        AllocatorScopedLock guard(m_Lock);
        const Record* record = Find(block);
        if (!record)
            return false;
        pages = record->pages;
    }
    // The list proves that the block was handed out here, then the page table must agree that each
    // of its pages has this owner.
    return m_PageManager->CheckPagesOwner(this, block, pages);
}

uint32_t PageAllocator::GetErrorCategory() const { return Mem::GetErrorCategory(); }

void* PageAllocator::MallocDebugNoThrow(uint32_t size, const char*, const char*, int32_t)
{
    AllocatorScopedLock guard(m_Lock);
    return MallocNoThrow(size);
}

void* PageAllocator::ReAllocDebugNoThrow(void* block, uint32_t size, const char*, const char*, int32_t)
{
    return ReAllocNoThrow(block, size);
}

void PageAllocator::FreeDebug(const void* block, const char*, int32_t) { Free(block); }

void PageAllocator::DumpStatistics(uint32_t flags, AllocatorStatMarker*, AllocatorStatMarker*, OutputStream* stream,
                                   char* header)
{
    StreamStatisticsWriter writer(stream);
    DumpStatistics(flags, writer, header);
}

void PageAllocator::DumpStatistics(uint32_t flags, StatisticsWriter& writer, const char* header)
{
    AllocatorScopedLock guard(m_Lock);
    if (header)
        writer.Print("%s", header);
    if (flags & kDumpUsage) {
        writer.Print("PageAllocator memory usage statistics\r\n");
        writer.PrintUsageHeading("");
        writer.PrintUsageRow("", m_Usage);
        writer.Print("\r\n");
    }
    if ((flags & kDumpBlocks) && !m_Records.empty()) {
        writer.Print("\r\nAllocations Pagellocator: " OXA_DUMP_ADDRESS "\r\n", reinterpret_cast<uintptr_t>(this));
        writer.Print("%-12s\t%12s\r\n", "Address", "Used size");
        uint32_t pages = 0;
        for (const Record& record : m_Records) {
            // A record holds no requested size, so the column shows whole pages in bytes.
            writer.Print(OXA_DUMP_ADDRESS "\t%14u\r\n", reinterpret_cast<uintptr_t>(record.address),
                         record.pages * PageRange::kPageSize);
            pages += record.pages;
        }
        writer.Print("Nbr of allocations requests: %u\r\nTotal nbr of Pages: %u\r\n\r\n",
                     static_cast<uint32_t>(m_Records.size()), pages);
    }
}

} // namespace oxa
