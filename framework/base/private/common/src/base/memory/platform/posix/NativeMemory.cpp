#include "common/src/base/memory/NativeMemory.h"

#include <sys/mman.h>

namespace oxa::native {

void* ReserveAddressSpace(uint64_t size)
{
    void* base = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return base != MAP_FAILED ? base : nullptr;
}

bool CommitPages(void* block, size_t bytes) { return mprotect(block, bytes, PROT_READ | PROT_WRITE) == 0; }

void DecommitPages(void* block, size_t bytes)
{
    madvise(block, bytes, MADV_DONTNEED);
    mprotect(block, bytes, PROT_NONE);
}

} // namespace oxa::native
