/*
 * Serves blocks from the C runtime heap and keeps them on a doubly linked list, so that whatever
 * is left can be freed with the heap. A BlockHeader sits directly in front of the memory the
 * caller gets: Link fills it in and puts it at the front of the list, Unlink takes it out and
 * clears its mark. Free and ReAllocNoThrow step back from the block to its header and check it
 * first. The list helpers do not lock; their callers hold m_Lock.
 */
#include <base/HeapAllocator.h>
#include <base/Mem.h>

#include <cstdlib>

namespace oxa {

namespace {

constexpr uint32_t kHeapMagic = 0x4EA9B10Cu;

uint32_t CheckFor(const void* header)
{
    // The header's own address goes into the check, so a header copied elsewhere does not pass. A
    // header at 0x100000020 gives the magic ^ 0x20 ^ 0x1, which is 0x4EA9B12D.
    const uintptr_t address = reinterpret_cast<uintptr_t>(header);
    return kHeapMagic ^ static_cast<uint32_t>(address) ^ static_cast<uint32_t>(address >> 32);
}

} // namespace

HeapAllocator::HeapAllocator() = default;

HeapAllocator::~HeapAllocator()
{
    // Destroying the heap frees every block still in it.
    while (BlockHeader* header = m_First) {
        Unlink(header);
        std::free(header);
    }
}

HeapAllocator::BlockHeader* HeapAllocator::HeaderOf(const void* block)
{
    return reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(block)) - sizeof(BlockHeader));
}

bool HeapAllocator::IsIntact(const BlockHeader* header) const
{
    return header->magic == kHeapMagic && header->check == CheckFor(header);
}

void HeapAllocator::Link(BlockHeader* header, uint64_t size)
{
    // A null previous marks the first block: Unlink relies on it to know that m_First must move
    // on.
    header->previous = nullptr;
    header->next = m_First;
    header->size = size;
    header->magic = kHeapMagic;
    header->check = CheckFor(header);
    if (m_First)
        m_First->previous = header;
    m_First = header;
}

void HeapAllocator::Unlink(BlockHeader* header)
{
    if (header->previous)
        header->previous->next = header->next;
    else
        m_First = header->next;
    if (header->next)
        header->next->previous = header->previous;
    // IsIntact refuses the header from here on, until Link marks it again.
    header->magic = 0;
}

bool HeapAllocator::Contains(const BlockHeader* header) const
{
    for (const BlockHeader* current = m_First; current; current = current->next) {
        if (current == header)
            return true;
    }
    return false;
}

void* HeapAllocator::MallocNoThrow(uint32_t size)
{
    AllocatorScopedLock guard(m_Lock);
    // A size of 0 still gives a valid block.
    BlockHeader* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + uint64_t(size)));
    if (!header)
        return nullptr;
    Link(header, size);
    return header + 1;
}

void HeapAllocator::Free(const void* block)
{
    if (!block)
        return;
    AllocatorScopedLock guard(m_Lock);
    BlockHeader* header = HeaderOf(block);
    // A block that is not intact was not handed out by this heap (or was
    // freed already): leave it alone rather than corrupt the list.
    if (!IsIntact(header))
        return;
    Unlink(header);
    std::free(header);
}

void* HeapAllocator::ReAllocNoThrow(void* block, uint32_t size)
{
    // Tested before the lock is taken, as MallocNoThrow takes m_Lock itself.
    if (!block)
        return MallocNoThrow(size);
    AllocatorScopedLock guard(m_Lock);
    BlockHeader* header = HeaderOf(block);
    if (!IsIntact(header))
        return nullptr;
    // realloc may move the header, which would leave its neighbours pointing at the old place, so
    // it leaves the list first.
    Unlink(header);
    BlockHeader* moved = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + uint64_t(size)));
    if (!moved) {
        // A failed realloc leaves the old memory as it was. Linking it again restores the magic
        // that Unlink cleared, and the caller's block stays usable at its old size.
        Link(header, header->size);
        return nullptr;
    }
    Link(moved, size);
    return moved + 1;
}

bool HeapAllocator::ValidateMemory()
{
    AllocatorScopedLock guard(m_Lock);
    const BlockHeader* previous = nullptr;
    // Besides its mark, each header must point back at the one the walk came from, which is null
    // for the first.
    for (const BlockHeader* current = m_First; current; previous = current, current = current->next) {
        if (!IsIntact(current) || current->previous != previous)
            return false;
    }
    return true;
}

bool HeapAllocator::IsValidPointer(const void* block)
{
    if (!block)
        return false;
    AllocatorScopedLock guard(m_Lock);
    // Only blocks of this heap are read: the list is searched first.
    const BlockHeader* header = HeaderOf(block);
    return Contains(header) && IsIntact(header);
}

uint32_t HeapAllocator::GetErrorCategory() const { return Mem::GetErrorCategory(); }

void* HeapAllocator::MallocDebugNoThrow(uint32_t size, const char*, const char*, int32_t)
{
    return MallocNoThrow(size);
}

void* HeapAllocator::ReAllocDebugNoThrow(void* block, uint32_t size, const char*, const char*, int32_t)
{
    return ReAllocNoThrow(block, size);
}

void HeapAllocator::FreeDebug(const void* block, const char*, int32_t) { Free(block); }

} // namespace oxa
