#pragma once

#include <base/Allocator.h>

#include <cstdint>

namespace oxa {

class PackedAllocator;
class PageManagerPageTable;
class PoolAllocator;

// Routes each request to the first of two allocators whose maximum size fits
// it, falling back to the second when the first has no memory. It has no lock
// of its own: its parts lock themselves. It registers as an owner with the
// page manager, though it owns no pages.
class HybridAllocator : public Allocator {
public:
    HybridAllocator(Allocator* first, bool ownsFirst, Allocator* second, bool ownsSecond,
                    PageManagerPageTable* pageManager = nullptr);
    ~HybridAllocator() override;

    void* MallocNoThrow(uint32_t size) override;
    void Free(const void* block) override;
    void FreeAll() override;
    void* ReAllocNoThrow(void* block, uint32_t size) override;
    void DumpStatistics(uint32_t flags, AllocatorStatMarker* from, AllocatorStatMarker* to, OutputStream* stream,
                        char* header) override;
    bool ValidateMemory() override;
    bool IsValidPointer(const void* block) override;
    uint32_t GetMaxSupportedAllocSize() const override;
    uint32_t GetErrorCategory() const override;
    void* MallocDebugNoThrow(uint32_t size, const char* tag, const char* file, int32_t line) override;
    void* ReAllocDebugNoThrow(void* block, uint32_t size, const char* tag, const char* file, int32_t line) override;
    void FreeDebug(const void* block, const char* file, int32_t line) override;
    void* Transfert(Allocator* target, void* block, uint32_t size) override;
    void* TransfertDebug(Allocator* target, void* block, uint32_t size, const char* tag, const char* file,
                         int32_t line) override;
    void AddContext(const char* name) override;
    void RemoveContext() override;

    Allocator* GetPart(uint32_t index) const { return m_Parts[index].allocator; }

private:
    friend class Allocator;
    friend struct ClassAllocation;

    // The bodies of MallocNoThrow and Free, inline where the class operators
    // call the general allocator without going through its virtual table
    // (defined in HybridAllocatorPaths.h). FreeOwned frees a block whose page
    // names an owner and answers true; for any other block, null included,
    // it does nothing and answers false.
    inline void* MallocInline(uint32_t size);
    inline bool FreeOwned(const void* block);
    struct Part {
        Allocator* allocator;
        uint32_t maxSize;
        bool owns;
    };

    // The first part whose maximum fits `size` rounded up to 16; 2 for none.
    uint32_t FirstFitting(uint32_t size) const;
    Allocator* OwnerOf(const void* block) const;
    // MallocNoThrow beyond the pool's common path.
    [[gnu::noinline]] void* MallocRouted(uint32_t size);
    // Tries the parts from `first` on, in order.
    void* MallocFrom(uint32_t first, uint32_t size);
    // Frees a block that is not the first part's pool's: true when its page
    // names an owner.
    bool FreeOther(uint8_t slot, const void* block);

    Part m_Parts[2];
    PageManagerPageTable* m_PageManager;
    // The first part when it is a pool (as in the general allocator), called
    // directly on the common path of small blocks.
    PoolAllocator* m_FirstPool;
    // Sizes 1 to this go to the pool directly: its maximum, 0 without a pool.
    uint32_t m_FirstPoolRange = 0;
    // The pool's slot in the page manager's owner list: a block whose page
    // names it is the pool's, known without reading the list. 0x100, which
    // no page names, without a pool.
    uint32_t m_FirstPoolSlot = 0x100;
    // The second part when it is a packed allocator (as in the general
    // allocator, where it serves every block above 256 bytes), called
    // directly rather than through the virtual table, and its slot as
    // above.
    PackedAllocator* m_SecondPacked;
    uint32_t m_SecondPackedSlot = 0x100;
};

} // namespace oxa
