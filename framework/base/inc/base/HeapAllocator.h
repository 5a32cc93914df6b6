#pragma once

#include <base/Allocator.h>
#include <base/AllocatorLock.h>

#include <cstdint>

namespace oxa {

// A private heap: every block it hands out is linked into the heap's own
// list, so that the heap can validate a block or all of its blocks and frees
// whatever is left when it is destroyed. The blocks themselves come from the
// C runtime, outside the page manager's pages, so they have no owner.
class HeapAllocator : public Allocator {
public:
    HeapAllocator();
    ~HeapAllocator() override;

    void* MallocNoThrow(uint32_t size) override;
    void Free(const void* block) override;
    void FreeAll() override {}
    void* ReAllocNoThrow(void* block, uint32_t size) override;
    void DumpStatistics(uint32_t, AllocatorStatMarker*, AllocatorStatMarker*, OutputStream*, char*) override {}
    bool ValidateMemory() override;
    bool IsValidPointer(const void* block) override;
    uint32_t GetMaxSupportedAllocSize() const override { return 0xFFFFFFFFu; }
    uint32_t GetErrorCategory() const override;
    void* MallocDebugNoThrow(uint32_t size, const char* tag, const char* file, int32_t line) override;
    void* ReAllocDebugNoThrow(void* block, uint32_t size, const char* tag, const char* file, int32_t line) override;
    void FreeDebug(const void* block, const char* file, int32_t line) override;
    void* Transfert(Allocator*, void*, uint32_t) override { return nullptr; }
    void* TransfertDebug(Allocator*, void*, uint32_t, const char*, const char*, int32_t) override { return nullptr; }

private:
    // Precedes every block; 32 bytes, so blocks keep the runtime's 16-byte
    // alignment.
    struct BlockHeader {
        BlockHeader* previous;
        BlockHeader* next;
        uint64_t size;
        uint32_t magic;
        uint32_t check; // the magic mixed with the address: catches stray copies
    };

    static BlockHeader* HeaderOf(const void* block);
    bool IsIntact(const BlockHeader* header) const;
    void Link(BlockHeader* header, uint64_t size);
    void Unlink(BlockHeader* header);
    bool Contains(const BlockHeader* header) const;

    AllocatorLock m_Lock;
    BlockHeader* m_First = nullptr;
};

} // namespace oxa
