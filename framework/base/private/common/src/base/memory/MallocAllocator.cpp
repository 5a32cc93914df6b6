#include <base/MallocAllocator.h>
#include <base/Mem.h>

#include <cstdlib>
#include <cstring>

namespace oxa {

MallocAllocator::MallocAllocator() = default;
MallocAllocator::~MallocAllocator() = default;

void* MallocAllocator::MallocNoThrow(uint32_t size) { return size ? std::malloc(size) : nullptr; }

void MallocAllocator::Free(const void* block) { std::free(const_cast<void*>(block)); }

void MallocAllocator::FreeAll() {}

void* MallocAllocator::ReAllocNoThrow(void* block, uint32_t size)
{
    if (!block)
        return MallocNoThrow(size);
    return std::realloc(block, size ? size : 1);
}

void MallocAllocator::DumpStatistics(uint32_t, AllocatorStatMarker*, AllocatorStatMarker*, OutputStream*, char*) {}

bool MallocAllocator::ValidateMemory() { return true; }

bool MallocAllocator::IsValidPointer(const void* block) { return block != nullptr; }

uint32_t MallocAllocator::GetMaxSupportedAllocSize() const { return 0xFFFFFFFFu; }

uint32_t MallocAllocator::GetErrorCategory() const { return Mem::GetErrorCategory(); }

void* MallocAllocator::MallocDebugNoThrow(uint32_t size, const char*, const char*, int32_t)
{
    return MallocNoThrow(size);
}

void* MallocAllocator::ReAllocDebugNoThrow(void* block, uint32_t size, const char*, const char*, int32_t)
{
    return ReAllocNoThrow(block, size);
}

void MallocAllocator::FreeDebug(const void* block, const char*, int32_t) { Free(block); }

void* MallocAllocator::Transfert(Allocator* target, void* block, uint32_t size)
{
    void* moved = target->MallocNoThrow(size);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, size);
    Free(block);
    return moved;
}

void* MallocAllocator::TransfertDebug(Allocator* target, void* block, uint32_t size, const char*, const char*,
                                      int32_t)
{
    return Transfert(target, block, size);
}

} // namespace oxa
