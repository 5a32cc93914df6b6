#include "common/src/base/memory/NativeMemory.h"

#include <sys/mman.h>

namespace oxa::native {

namespace {

constexpr uintptr_t kLargePageBytes = uintptr_t(2) << 20;

uintptr_t DownToLargePage(uintptr_t address) { return address & ~(kLargePageBytes - 1); }

uintptr_t UpToLargePage(uintptr_t address) { return DownToLargePage(address + kLargePageBytes - 1); }

} // namespace

void* ReserveAddressSpace(uint64_t size)
{
    // The range starts on a large-page boundary and holds whole large pages,
    // with the slack taken for the alignment given back.
    const uintptr_t bytes = UpToLargePage(static_cast<uintptr_t>(size));
    void* mapped = mmap(nullptr, bytes + kLargePageBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t base = UpToLargePage(start);
    const uintptr_t head = base - start;
    if (head != 0)
        munmap(mapped, head);
    // What the head did not take of the slack lies after the range.
    munmap(reinterpret_cast<void*>(base + bytes), kLargePageBytes - head);
    // Large pages are not asked for: a frame of many small draws reads its
    // tasks' objects no faster on them, while each one partly used keeps all
    // of its 2 MiB resident (the demo's walk kept 14 MiB resident so, for
    // 12 MiB of pages touched).
    return reinterpret_cast<void*>(base);
}

bool CommitPages(void* block, size_t bytes)
{
    // Whole large pages are opened: the system backs a large page with one
    // on first touch only where the whole of it is accessible. The pages
    // around the ones asked for are the page source's to commit later; they
    // become resident with the first touch of their large page, at most one
    // large page at each end of a committed run.
    const uintptr_t first = DownToLargePage(reinterpret_cast<uintptr_t>(block));
    const uintptr_t end = UpToLargePage(reinterpret_cast<uintptr_t>(block) + bytes);
    return mprotect(reinterpret_cast<void*>(first), end - first, PROT_READ | PROT_WRITE) == 0;
}

void DecommitPages(void* block, size_t bytes)
{
    madvise(block, bytes, MADV_DONTNEED);
    mprotect(block, bytes, PROT_NONE);
}

} // namespace oxa::native
