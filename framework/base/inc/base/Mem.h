#pragma once

#include <base/Allocator.h>

#include <cstdint>

namespace oxa {

class HybridAllocator;

// The allocator registry: five process-wide allocators chosen by usage. Each
// entry is created at most once, on first use, under the global lock, and
// destroyed at exit in reverse order of creation; after that its accessor
// answers null.
class Mem {
public:
    enum AllocatorUsage : uint32_t {
        Small = 0,   // pool of 16 size classes, blocks up to 256 bytes
        Big = 1,     // packed allocator "BigAlloc"
        General = 2, // hybrid of small and big: the default of every class and container
        Page = 3,    // whole 4 KiB pages
        Native = 4,  // the system heap: allocator objects and the page manager live here
        UsageCount = 5
    };

    static Allocator* GetAllocator(AllocatorUsage usage)
    {
        Allocator* allocator = m_allocators[usage];
        return allocator ? allocator : InitAllocator(usage);
    }
    static Allocator* GetSmallAlloc() { return GetAllocator(Small); }
    static Allocator* GetBigAlloc() { return GetAllocator(Big); }
    static Allocator* GetGeneralAlloc() { return GetAllocator(General); }
    static Allocator* GetPageAlloc() { return GetAllocator(Page); }
    static Allocator* GetNativeAlloc() { return GetAllocator(Native); }

    static Allocator* CreatePoolAllocator();
    static Allocator* CreatePackedAllocator(const char* name, uint32_t fullThreshold);
    static Allocator* CreatePageAllocator();
    static Allocator* CreateHybridAllocator(Allocator* first, bool ownsFirst, Allocator* second, bool ownsSecond);
    static Allocator* CreateHybridAllocator();
    static Allocator* CreateMallocAllocator();

    // The error category of the memory reports ("Memory" under "Base").
    static uint32_t GetErrorCategory();

    // Sizes of the page manager's later reservations: the first one, the
    // total limit and each further one, in bytes.
    static void SetPageManagerLimits(uint32_t initialSize, uint32_t limit, uint32_t step);
    static void DumpPageManagerStatistics(uint32_t flags, OutputStream* stream);

    Mem& operator=(const Mem&) { return *this; }

private:
    friend class Allocator;
    friend struct ClassAllocation;

    static Allocator* InitAllocator(uint32_t usage);
    static Allocator* InitEntry(AllocatorUsage usage);
    static Allocator* CreateEntry(AllocatorUsage usage);
    static void ExitEntry(AllocatorUsage usage);

    static Allocator* m_allocators[UsageCount];
    // The general entry while it is the hybrid the registry built, else null
    // (before its creation, after its exit, and in builds where the general
    // usage is another allocator): the class operators call it directly.
    static HybridAllocator* m_generalHybrid;
};

} // namespace oxa
