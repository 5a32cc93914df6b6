/*
 * Serves allocations in whole pages through the common Allocator interface, so even a one-byte
 * request takes 4096 bytes. The page manager supplies the pages, while a list of records remembers
 * which address holds how many. That list, the usage counters and the lock are state shared by
 * allocating and releasing.
 */
#pragma once

#include <base/Allocator.h>
#include <base/AllocatorLock.h>
#include <base/AllocatorStatistics.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace oxa {

class PageManagerPageTable;

// Whole 4 KiB pages from the page manager. Each allocation is recorded (its
// address and pages) in a list whose storage comes from the general
// allocator.
class PageAllocator : public Allocator {
public:
    explicit PageAllocator(PageManagerPageTable* pageManager = nullptr);
    ~PageAllocator() override;

    void* MallocNoThrow(uint32_t size) override;
    void Free(const void* block) override;
    void FreeAll() override;
    void* ReAllocNoThrow(void* block, uint32_t size) override;
    void DumpStatistics(uint32_t flags, AllocatorStatMarker* from, AllocatorStatMarker* to, OutputStream* stream,
                        char* header) override;
    bool ValidateMemory() override { return true; }
    bool IsValidPointer(const void* block) override;
    uint32_t GetMaxSupportedAllocSize() const override { return 0xFFFFFFFFu; }
    uint32_t GetErrorCategory() const override;
    void* MallocDebugNoThrow(uint32_t size, const char* tag, const char* file, int32_t line) override;
    void* ReAllocDebugNoThrow(void* block, uint32_t size, const char* tag, const char* file, int32_t line) override;
    void FreeDebug(const void* block, const char* file, int32_t line) override;
    // Moves nothing: the null result leaves the block untouched and still with its present holder.
    void* Transfert(Allocator*, void*, uint32_t) override { return nullptr; }
    void* TransfertDebug(Allocator*, void*, uint32_t, const char*, const char*, int32_t) override { return nullptr; }

    void DumpStatistics(uint32_t flags, StatisticsWriter& writer, const char* header);

    const AllocatorUsageRecord& GetUsage() const { return m_Usage; }
    // The pages held for a block, 0 for an address without a record.
    uint32_t GetPageCount(const void* block);

private:
    // Free receives only an address, yet the page manager's FreePages needs a page count, so the
    // count is kept here; 3 pages stand for 12288 bytes.
    struct Record {
        void* address;
        uint32_t pages;
    };

    void* MallocLocked(uint32_t size);
    void FreeLocked(const void* block);
    // A pointer into m_Records goes stale once an append or erase moves the elements.
    const Record* Find(const void* block) const;

    Vector<Record> m_Records;
    AllocatorLock m_Lock;
    AllocatorUsageRecord m_Usage;
    PageManagerPageTable* m_PageManager;
};

} // namespace oxa
