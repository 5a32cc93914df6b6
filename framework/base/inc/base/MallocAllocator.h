#pragma once

#include <base/Allocator.h>
#include <base/AllocatorLock.h>

namespace oxa {

// The C runtime's heap behind the allocator interface; the native allocator of
// this build. Requests are rounded up to 16 bytes. Its blocks lie outside the
// page manager's pages, so they have no owner.
class MallocAllocator : public Allocator {
public:
    MallocAllocator();
    ~MallocAllocator() override;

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

private:
    uint32_t m_ErrorCategory;
    AllocatorLock m_Lock;
};

} // namespace oxa
