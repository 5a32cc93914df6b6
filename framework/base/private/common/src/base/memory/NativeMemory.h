#pragma once

// The platform's virtual memory, as the page source uses it. The bodies live
// in platform/<name>/NativeMemory.cpp.

#include <cstddef>
#include <cstdint>

namespace oxa::native {

// Reserves `size` bytes of address space with no memory behind them and no
// access; null when the system refuses that much. The range starts on a
// large-page boundary and the system may back its committed pages with large
// pages.
void* ReserveAddressSpace(uint64_t size);

// Makes reserved pages of a range from ReserveAddressSpace readable and
// writable (zero-filled on first touch), with the rest of the large pages
// they lie in. False when the system refuses.
bool CommitPages(void* block, size_t bytes);

// Gives the memory of committed pages back to the system (the next commit
// sees zeros again) and makes the addresses inaccessible, as they were before
// the commit.
void DecommitPages(void* block, size_t bytes);

} // namespace oxa::native
