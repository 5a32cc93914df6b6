#pragma once

// The platform's virtual memory, as the page source uses it. The bodies live
// in platform/<name>/NativeMemory.cpp.

#include <cstddef>
#include <cstdint>

namespace oxa::native {

// Reserves `size` bytes of address space with no memory behind them and no
// access; null when the system refuses that much.
void* ReserveAddressSpace(uint64_t size);

// Makes reserved pages readable and writable (zero-filled on first touch).
// False when the system refuses.
bool CommitPages(void* block, size_t bytes);

// Gives the memory of committed pages back to the system (the next commit
// sees zeros again) and makes the addresses inaccessible, as they were before
// the commit.
void DecommitPages(void* block, size_t bytes);

} // namespace oxa::native
