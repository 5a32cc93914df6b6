#include <base/AllocationOperators.h>
#include <base/Mem.h>
#include <base/PageRange.h>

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

void* ClassAllocation::GeneralNew(std::size_t size) noexcept { return AllocateFrom(Mem::GetGeneralAlloc(), size); }

void* ClassAllocation::NewFrom(std::size_t size, Allocator* allocator) noexcept
{
    return AllocateFrom(allocator, size);
}

void ClassAllocation::GeneralDelete(void* block) noexcept
{
    if (!block)
        return;
    if (Allocator* owner = Allocator::GetOwner(block))
        owner->Free(block);
    else if (PageRange::Contains(block))
        return; // its allocator is gone (after exit): the memory went with it
    else if (Allocator* native = Mem::GetNativeAlloc())
        native->Free(block);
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
