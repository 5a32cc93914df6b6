/*
 * Joins two allocators into one: a request goes to the first part whose size limit it fits, and on
 * to the next part when that one fails. Freeing and reallocating do not go by size but ask the
 * page manager which allocator owns the block's page. The constructor looks up whether the first
 * part is a pool and the second a packed allocator, and the common paths then call these directly.
 * Without a page manager no owner is found, so Free does nothing and reallocating an existing
 * block gives null.
 */
#include <base/HybridAllocator.h>
#include <base/Mem.h>
#include <base/PackedAllocator.h>
#include <base/PageManager.h>
#include <base/PoolAllocator.h>

#include <algorithm>
#include <typeinfo>
#include <new>

#include "common/src/base/memory/HybridAllocatorPaths.h"

namespace oxa {

// A part may be null: its size limit is then 0 and the loops over the parts pass over it. The
// limits are read once here, so a later change in a part's limit goes unnoticed.
HybridAllocator::HybridAllocator(Allocator* first, bool ownsFirst, Allocator* second, bool ownsSecond,
                                 PageManagerPageTable* pageManager)
    : m_Parts{{first, first ? first->GetMaxSupportedAllocSize() : 0, ownsFirst},
              {second, second ? second->GetMaxSupportedAllocSize() : 0, ownsSecond}},
      m_PageManager(pageManager ? pageManager : PageManagerPageTable::GetSingletonInstance()),
      m_FirstPool(dynamic_cast<PoolAllocator*>(first)),
      // Only a packed allocator itself is called past its virtual table.
      m_SecondPacked(second && typeid(*second) == typeid(PackedAllocator) ? static_cast<PackedAllocator*>(second)
                                                                           : nullptr)
{
    if (m_PageManager) {
        m_PageManager->RegisterOwner(this);
        if (m_FirstPool) {
            // The pool must have its slot in the page manager by now, as it is not looked up
            // again. With 0xFF, no slot, the pool's range and slot keep their initial values.
            const uint8_t slot = m_PageManager->GetOwnerIndex(m_FirstPool);
            if (slot != 0xFF) {
                m_FirstPoolSlot = slot;
                m_FirstPoolRange = std::min(m_Parts[0].maxSize, PoolAllocator::kMaxBlockSize);
            }
        }
        if (m_SecondPacked) {
            const uint8_t slot = m_PageManager->GetOwnerIndex(m_SecondPacked);
            if (slot != 0xFF)
                m_SecondPackedSlot = slot;
        }
    }
}

HybridAllocator::~HybridAllocator()
{
    // Owned parts are allocator objects in native memory, like this one.
    for (Part& part : m_Parts) {
        // The destructor runs first and the memory goes back after it. Parts that are not owned
        // are left alone and may outlive this object.
        if (part.owns && part.allocator) {
            part.allocator->~Allocator();
            if (Allocator* native = Mem::GetNativeAlloc())
                native->Free(part.allocator);
        }
    }
    if (m_PageManager)
        m_PageManager->UnregisterOwner(this);
}

inline uint32_t HybridAllocator::FirstFitting(uint32_t size) const
{
    // Sizes whose rounding would wrap fit nowhere.
    const uint64_t rounded = (uint64_t(size) + 15) & ~uint64_t(15);
    // A size of 0xFFFFFFF8 rounds to 0x100000000, above every 32-bit limit, and gives 2, meaning
    // no part. A size of 0 rounds to 0 and fits the first part there is; the null test keeps it
    // from choosing a missing part, whose limit is also 0.
    for (uint32_t i = 0; i < 2; ++i) {
        if (m_Parts[i].allocator && rounded <= m_Parts[i].maxSize)
            return i;
    }
    return 2;
}

inline Allocator* HybridAllocator::OwnerOf(const void* block) const
{
    return m_PageManager ? m_PageManager->GetOwner(block) : nullptr;
}

void* HybridAllocator::MallocNoThrow(uint32_t size) { return MallocInline(size); }

void* HybridAllocator::MallocRouted(uint32_t size)
{
    // The subtraction wraps a size of 0 to 0xFFFFFFFF, so one comparison keeps both 0 and the
    // sizes above the range away from the pool. With a range of 256, size 256 gives 255 and
    // passes, while 257 gives 256 and does not.
    if (size - 1u < m_FirstPoolRange) {
        // Straight to the pool's locked path: the common one above has
        // already found that it does not serve.
        if (void* block = m_FirstPool->MallocShared(size))
            return block;
        // The pool could not serve the size, so the search goes on with the second part.
        return MallocFrom(1, size);
    }
    const uint32_t first = FirstFitting(size);
    // The general allocator's blocks above the pool's range: the packed
    // part, the last one to try, called directly.
    if (first == 1 && m_SecondPacked)
        return m_SecondPacked->PackedAllocator::MallocNoThrow(size);
    // When no part fits, first is 2 and MallocFrom returns null without trying any.
    return MallocFrom(first, size);
}

void* HybridAllocator::MallocFrom(uint32_t first, uint32_t size)
{
    for (uint32_t i = first; i < 2; ++i) {
        if (!m_Parts[i].allocator)
            continue;
        if (void* block = m_Parts[i].allocator->MallocNoThrow(size))
            return block;
    }
    return nullptr;
}

void HybridAllocator::Free(const void* block) { FreeOwned(block); }

bool HybridAllocator::FreeOther(uint8_t slot, const void* block)
{
    // The slot was read by FreeOwned, which has already dealt with the first pool's blocks and
    // with a null page manager; m_PageManager is therefore used below without a test.
    if (slot == m_SecondPackedSlot) {
        m_SecondPacked->PackedAllocator::Free(block);
        return true;
    }
    // A block that no allocator owns was not handed out by either part.
    Allocator* owner = m_PageManager->GetOwnerBySlot(slot);
    if (!owner)
        return false;
    owner->Free(block);
    return true;
}

void* HybridAllocator::ReAllocNoThrow(void* block, uint32_t size)
{
    if (!block)
        return MallocNoThrow(size);
    // The owner comes from the block's address, not its old size: a small block may lie in the
    // second part because the pool could not serve it.
    Allocator* owner = OwnerOf(block);
    if (!owner)
        return nullptr;
    // The new size alone chooses the target, so a block that shrinks or grows across the first
    // part's limit changes parts through its owner's Transfert.
    const uint32_t target = FirstFitting(size);
    if (target < 2) {
        Allocator* part = m_Parts[target].allocator;
        void* result;
        // A block that stays in its part, the common case, is reallocated
        // there, without the virtual table where that part is the pool or the
        // packed allocator.
        if (part != owner)
            result = owner->Transfert(part, block, size);
        else if (owner == m_FirstPool)
            result = m_FirstPool->PoolAllocator::ReAllocNoThrow(block, size);
        else if (owner == m_SecondPacked)
            result = m_SecondPacked->PackedAllocator::ReAllocNoThrow(block, size);
        else
            result = owner->ReAllocNoThrow(block, size);
        if (result)
            return result;
    }
    // After a failed target the parts behind it are tried. If the size fitted nowhere, target is 2
    // and both parts are asked from the start.
    for (uint32_t i = target < 2 ? target + 1 : 0; i < 2; ++i) {
        if (!m_Parts[i].allocator)
            continue;
        if (void* result = owner->Transfert(m_Parts[i].allocator, block, size))
            return result;
    }
    return nullptr;
}

void HybridAllocator::FreeAll()
{
    // Both parts are emptied, whether owned or not, so blocks that others took directly from a
    // shared part go too.
    for (Part& part : m_Parts) {
        if (part.allocator)
            part.allocator->FreeAll();
    }
}

void HybridAllocator::DumpStatistics(uint32_t flags, AllocatorStatMarker* from, AllocatorStatMarker* to,
                                     OutputStream* stream, char* header)
{
    if (flags & kDumpNothingFromHybrid)
        return;
    for (Part& part : m_Parts) {
        if (part.allocator)
            part.allocator->DumpStatistics(flags, from, to, stream, header);
    }
}

bool HybridAllocator::ValidateMemory()
{
    bool valid = true;
    for (Part& part : m_Parts) {
        // The loop does not stop at the first failure, so the second part's check runs as well.
        if (part.allocator && !part.allocator->ValidateMemory())
            valid = false;
    }
    return valid;
}

bool HybridAllocator::IsValidPointer(const void* block)
{
    // A block without an owner is refused here; otherwise the owner itself decides.
    Allocator* owner = OwnerOf(block);
    return owner && owner->IsValidPointer(block);
}

uint32_t HybridAllocator::GetMaxSupportedAllocSize() const
{
    return m_Parts[0].maxSize > m_Parts[1].maxSize ? m_Parts[0].maxSize : m_Parts[1].maxSize;
}

uint32_t HybridAllocator::GetErrorCategory() const { return Mem::GetErrorCategory(); }

void* HybridAllocator::MallocDebugNoThrow(uint32_t size, const char*, const char*, int32_t)
{
    return MallocNoThrow(size);
}

void* HybridAllocator::ReAllocDebugNoThrow(void* block, uint32_t size, const char*, const char*, int32_t)
{
    return ReAllocNoThrow(block, size);
}

void HybridAllocator::FreeDebug(const void* block, const char*, int32_t) { Free(block); }

// A hybrid does not move blocks to another allocator itself: ReAllocNoThrow calls Transfert on the
// part that owns the block.
void* HybridAllocator::Transfert(Allocator*, void*, uint32_t) { return nullptr; }

void* HybridAllocator::TransfertDebug(Allocator*, void*, uint32_t, const char*, const char*, int32_t)
{
    return nullptr;
}

void HybridAllocator::AddContext(const char* name)
{
    for (Part& part : m_Parts) {
        if (part.allocator)
            part.allocator->AddContext(name);
    }
}

void HybridAllocator::RemoveContext()
{
    for (Part& part : m_Parts) {
        if (part.allocator)
            part.allocator->RemoveContext();
    }
}

} // namespace oxa
