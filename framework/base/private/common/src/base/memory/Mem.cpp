#include <base/HybridAllocator.h>
#include <base/InstanceManager.h>
#include <base/MallocAllocator.h>
#include <base/Mem.h>
#include <base/PackedAllocator.h>
#include <base/PageAllocator.h>
#include <base/PageManager.h>
#include <base/PoolAllocator.h>

#include <cstdlib>
#include <new>
#include <utility>

namespace oxa {

Allocator* Mem::m_allocators[Mem::UsageCount] = {};
HybridAllocator* Mem::m_generalHybrid = nullptr;

namespace {

// Each entry's creation flag is set when its creation begins and never
// cleared: an entry is built at most once per process, and after its exit
// routine its accessor answers null.
bool g_Creating[Mem::UsageCount] = {};

// The native allocator lives in static storage, not on any heap of ours.
alignas(MallocAllocator) unsigned char g_NativeStorage[sizeof(MallocAllocator)];

// Allocator objects are allocated from the native allocator and constructed
// there; a constructor that throws gives the memory back.
template <class T, class... Args>
Allocator* CreateInNative(Args&&... args)
{
    Allocator* native = Mem::GetNativeAlloc();
    void* storage = native ? native->MallocNoThrow(sizeof(T)) : nullptr;
    if (!storage)
        return nullptr;
    try {
        return new (storage) T(std::forward<Args>(args)...);
    } catch (...) {
        native->Free(storage);
        throw;
    }
}

// Deletes an allocator object built by CreateInNative.
void DestroyInNative(Allocator* allocator)
{
    allocator->~Allocator();
    if (Allocator* native = Mem::GetNativeAlloc())
        native->Free(allocator);
}

#ifdef OXA_SANITIZE
// In the sanitizer build the small, big and general usages hand out blocks of
// the C runtime at their exact sizes, so that AddressSanitizer watches every
// one of them. The paged allocators themselves are still built and tested.
class SanitizerMallocAllocator : public MallocAllocator {
public:
    void* MallocNoThrow(uint32_t size) override { return size ? std::malloc(size) : nullptr; }
    void* ReAllocNoThrow(void* block, uint32_t size) override
    {
        if (!size) {
            Free(block);
            return nullptr;
        }
        return std::realloc(block, size);
    }
    void* MallocDebugNoThrow(uint32_t size, const char*, const char*, int32_t) override { return MallocNoThrow(size); }
    void* ReAllocDebugNoThrow(void* block, uint32_t size, const char*, const char*, int32_t) override
    {
        return ReAllocNoThrow(block, size);
    }
};
#endif

} // namespace

Allocator* Mem::InitAllocator(uint32_t usage)
{
    if (usage >= UsageCount)
        return nullptr;
    return InitEntry(static_cast<AllocatorUsage>(usage));
}

Allocator* Mem::InitEntry(AllocatorUsage usage)
{
    CriticalSection* lock = InstanceManager::GetCriticalSection();
    if (!lock)
        return m_allocators[usage];
    ScopedLock guard(*lock);
    if (!m_allocators[usage] && !g_Creating[usage]) {
        g_Creating[usage] = true;
        m_allocators[usage] = CreateEntry(usage);
        switch (usage) {
        case Small: std::atexit([] { ExitEntry(Small); }); break;
        case Big: std::atexit([] { ExitEntry(Big); }); break;
        case General: std::atexit([] { ExitEntry(General); }); break;
        case Page: std::atexit([] { ExitEntry(Page); }); break;
        case Native: std::atexit([] { ExitEntry(Native); }); break;
        default: break;
        }
    }
    return m_allocators[usage];
}

Allocator* Mem::CreateEntry(AllocatorUsage usage)
{
#ifdef OXA_SANITIZE
    if (usage == Small || usage == Big || usage == General)
        return CreateInNative<SanitizerMallocAllocator>();
#endif
    switch (usage) {
    case Small: {
        // Every thread of the game allocates small blocks here: each keeps a
        // cache of free blocks in front of the pool's lock.
        Allocator* small = CreatePoolAllocator();
        if (small)
            static_cast<PoolAllocator*>(small)->EnableThreadCaches();
        return small;
    }
    case Big: return CreatePackedAllocator("BigAlloc", 256);
    case General: {
        Allocator* big = GetBigAlloc();
        Allocator* small = GetSmallAlloc();
        Allocator* general = CreateHybridAllocator(small, false, big, false);
        m_generalHybrid = static_cast<HybridAllocator*>(general);
        return general;
    }
    case Page: return CreatePageAllocator();
    case Native: return new (g_NativeStorage) MallocAllocator();
    default: return nullptr;
    }
}

void Mem::ExitEntry(AllocatorUsage usage)
{
    Allocator* allocator = nullptr;
    {
        CriticalSection* lock = InstanceManager::GetCriticalSection();
        if (lock)
            lock->Lock();
        allocator = std::exchange(m_allocators[usage], nullptr);
        if (usage == General)
            m_generalHybrid = nullptr;
        if (usage != Native && allocator)
            DestroyInNative(allocator);
        if (lock)
            lock->Unlock();
    }
    // The native allocator in static storage is destroyed after the lock is
    // released.
    if (usage == Native && allocator)
        allocator->~Allocator();
}

Allocator* Mem::CreatePoolAllocator() { return CreateInNative<PoolAllocator>(); }

Allocator* Mem::CreatePackedAllocator(const char* name, uint32_t fullThreshold)
{
    return CreateInNative<PackedAllocator>(name, fullThreshold);
}

Allocator* Mem::CreatePageAllocator() { return CreateInNative<PageAllocator>(); }

Allocator* Mem::CreateHybridAllocator(Allocator* first, bool ownsFirst, Allocator* second, bool ownsSecond)
{
    return CreateInNative<HybridAllocator>(first, ownsFirst, second, ownsSecond);
}

Allocator* Mem::CreateHybridAllocator()
{
    Allocator* packed = CreatePackedAllocator("PackedAllocator-Hybrid", 256);
    Allocator* pool = packed ? CreatePoolAllocator() : nullptr;
    Allocator* hybrid = pool ? CreateHybridAllocator(pool, true, packed, true) : nullptr;
    if (!hybrid) {
        // Whatever was built goes back.
        if (pool)
            DestroyInNative(pool);
        if (packed)
            DestroyInNative(packed);
    }
    return hybrid;
}

Allocator* Mem::CreateMallocAllocator() { return CreateInNative<MallocAllocator>(); }

void Mem::SetPageManagerLimits(uint32_t initialSize, uint32_t limit, uint32_t step)
{
    if (PageManagerPageTable* pageManager = PageManagerPageTable::GetSingletonInstance())
        pageManager->SetLimits(initialSize, limit, step);
}

void Mem::DumpPageManagerStatistics(uint32_t flags, OutputStream* stream)
{
    if (PageManagerPageTable* pageManager = PageManagerPageTable::GetSingletonInstance())
        pageManager->DumpStatistics(flags, stream);
}

} // namespace oxa
