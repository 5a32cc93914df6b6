#pragma once

#include <cstdint>

namespace oxa {

// The one address range that holds every page-backed block of the process.
//
// The allocators' on-page structures (pool page headers, packed run headers,
// free chunks and their tree nodes) were laid out for 32-bit pointers, and
// callers can observe that layout: the spacing of blocks, the capacity of a
// pool page, the 128-byte run header. To keep it on a 64-bit build the page
// source reserves one range of address space at start-up (4 GiB of
// `PROT_NONE`, `MAP_NORESERVE`) and commits metapages inside it as the page
// manager asks. Every reference stored in those structures is then a 32-bit
// offset from the range's base; offset 0 means null, which is safe because
// the first page of the range is never handed out. The page table covers the
// range, one first-level entry per 4 MiB, and page numbers count from the
// base, so they fit in 22 bits.
class PageRange {
public:
    static constexpr uint32_t kPageSize = 4096;
    static constexpr uint32_t kPageShift = 12;

    // Base of the range, null until the page source has reserved it. It never
    // changes afterwards, and the range stays reserved until the process ends,
    // so a stale block can still be classified after exit.
    static char* Base() { return s_Base; }
    static uint64_t Size() { return s_Size; }

    static bool Contains(const void* address)
    {
        return s_Base && static_cast<uint64_t>(static_cast<const char*>(address) - s_Base) < s_Size;
    }

    // Offset of an address of the range (0 for null).
    static uint32_t ToOffset(const void* address)
    {
        return address ? static_cast<uint32_t>(static_cast<const char*>(address) - s_Base) : 0u;
    }

    template <class T = char>
    static T* FromOffset(uint32_t offset)
    {
        return offset ? reinterpret_cast<T*>(s_Base + offset) : nullptr;
    }

private:
    friend class OSPageSource;
    static inline char* s_Base = nullptr;
    static inline uint64_t s_Size = 0;
};

} // namespace oxa
