#include <base/AllocationOperators.h>
#include <base/HybridAllocator.h>
#include <base/Mem.h>
#include <base/PageRange.h>

#include "common/src/base/memory/HybridAllocatorPaths.h"

namespace oxa {

namespace {

void* AllocateFrom(Allocator* allocator, std::size_t size) noexcept
{
    if (!allocator || size > 0xFFFFFFFFu)
        return nullptr;
    void* block = allocator->MallocNoThrow(static_cast<uint32_t>(size));
    if (!block)
        allocator->vError(Allocator::kMallocFailed);
    return block;
}

} // namespace

// The general allocator's own paths are called directly while it is the
// registry's hybrid, without its virtual table or the owner lookup's second
// reading of the page table; the results are those of the general route.
void* ClassAllocation::GeneralNew(std::size_t size) noexcept
{
    HybridAllocator* general = Mem::m_generalHybrid;
    if (!general || size > 0xFFFFFFFFu) [[unlikely]]
        return AllocateFrom(Mem::GetGeneralAlloc(), size);
    void* block = general->MallocInline(static_cast<uint32_t>(size));
    if (!block) [[unlikely]]
        general->vError(Allocator::kMallocFailed);
    return block;
}

void* ClassAllocation::NewFrom(std::size_t size, Allocator* allocator) noexcept
{
    return AllocateFrom(allocator, size);
}

void ClassAllocation::GeneralDelete(void* block) noexcept
{
    if (!block)
        return;
    // The general allocator frees a block of any owner through the same page
    // table as the owner lookup.
    if (HybridAllocator* general = Mem::m_generalHybrid) [[likely]] {
        if (general->FreeOwned(block))
            return;
    } else if (Allocator* owner = Allocator::GetOwner(block)) {
        owner->Free(block);
        return;
    }
    if (PageRange::Contains(block))
        return; // its allocator is gone (after exit): the memory went with it
    if (Allocator* native = Mem::GetNativeAlloc())
        native->Free(block);
}

void* ClassAllocation::MallocIn(Allocator* allocator, uint32_t size) noexcept
{
    if (HybridAllocator* general = Mem::m_generalHybrid; general == allocator) [[likely]]
        return general->MallocInline(size);
    return allocator->MallocNoThrow(size);
}

void ClassAllocation::FreeIn(Allocator* allocator, const void* block) noexcept
{
    if (HybridAllocator* general = Mem::m_generalHybrid; general == allocator) [[likely]]
        general->FreeOwned(block);
    else
        allocator->Free(block);
}

void* ClassAllocation::NativeNew(std::size_t size) noexcept { return AllocateFrom(Mem::GetNativeAlloc(), size); }

void ClassAllocation::NativeDelete(void* block) noexcept
{
    if (!block)
        return;
    if (Allocator* native = Mem::GetNativeAlloc())
        native->Free(block);
}

} // namespace oxa
