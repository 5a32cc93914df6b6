/*
 * Passes requests on to the C runtime under a lock, with sizes rounded up to 16. It keeps no
 * record of the blocks it hands out, which is why FreeAll does nothing and the validity checks
 * answer true. Each instance registers its own error category when built and gives it up when
 * destroyed.
 */
#include <base/MallocAllocator.h>
#include <base/Mem.h>

#include <cstdlib>

namespace oxa {

namespace {

// Rounded up to 16; zero when that would not fit in 32 bits.
uint32_t RoundedSize(uint32_t size)
{
    // The sum is done in 64 bits so that it cannot wrap: 20 becomes 32, and 0xFFFFFFF1 becomes
    // 0x100000000, which is reported as 0. A size of 0 also gives 0, so MallocNoThrow answers null
    // for it.
    const uint64_t rounded = (uint64_t(size) + 15) & ~uint64_t(15);
    return rounded > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(rounded);
}

} // namespace

MallocAllocator::MallocAllocator() : m_ErrorCategory(0xFFFFFFFFu)
{
    m_ErrorCategory = MEM_InitErrorCategory(Mem::GetErrorCategory(), "MallocAllocator");
}

MallocAllocator::~MallocAllocator() { MEM_ExitErrorCategory(m_ErrorCategory); }

void* MallocAllocator::MallocNoThrow(uint32_t size)
{
    const uint32_t rounded = RoundedSize(size);
    if (!rounded)
        return nullptr;
    AllocatorScopedLock guard(m_Lock);
    return std::malloc(rounded);
}

void MallocAllocator::Free(const void* block)
{
    if (!block)
        return;
    AllocatorScopedLock guard(m_Lock);
    std::free(const_cast<void*>(block));
}

void MallocAllocator::FreeAll() {}

void* MallocAllocator::ReAllocNoThrow(void* block, uint32_t size)
{
    // A new size of 0 frees the block. This comes before the lock is taken, as Free takes m_Lock
    // itself.
    if (!size) {
        Free(block);
        return nullptr;
    }
    const uint32_t rounded = RoundedSize(size);
    // The size cannot be rounded within 32 bits: the old block is untouched and still the
    // caller's.
    if (!rounded)
        return nullptr;
    AllocatorScopedLock guard(m_Lock);
    // A null block makes realloc act as malloc. On failure it returns null and the old block stays
    // allocated.
    return std::realloc(block, rounded);
}

void MallocAllocator::DumpStatistics(uint32_t, AllocatorStatMarker*, AllocatorStatMarker*, OutputStream*, char*) {}

bool MallocAllocator::ValidateMemory()
{
    AllocatorScopedLock guard(m_Lock);
    return true;
}

bool MallocAllocator::IsValidPointer(const void*) { return true; }

uint32_t MallocAllocator::GetMaxSupportedAllocSize() const { return 0xFFFFFFFFu; }

uint32_t MallocAllocator::GetErrorCategory() const { return m_ErrorCategory; }

void* MallocAllocator::MallocDebugNoThrow(uint32_t size, const char*, const char*, int32_t)
{
    return MallocNoThrow(size);
}

void* MallocAllocator::ReAllocDebugNoThrow(void* block, uint32_t size, const char*, const char*, int32_t)
{
    return ReAllocNoThrow(block, size);
}

void MallocAllocator::FreeDebug(const void* block, const char*, int32_t) { Free(block); }

void* MallocAllocator::Transfert(Allocator*, void*, uint32_t) { return nullptr; }

void* MallocAllocator::TransfertDebug(Allocator*, void*, uint32_t, const char*, const char*, int32_t)
{
    return nullptr;
}

} // namespace oxa
