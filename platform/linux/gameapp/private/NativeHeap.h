#pragma once

// The C library's heap, as the game program sets it up.

namespace gameapp_native {

// Large blocks (pictures, render targets, the driver's copies of them) are
// mapped each on its own from the start and given back when freed, rather
// than the threshold for that growing with every large block freed, after
// which such blocks come from the heap and their pages stay with the
// process; and every thread allocates from the one heap.
void LimitRetainedHeap();

// Gives the system back the heap's free pages, wherever they lie.
void ReleaseFreeHeap();

} // namespace gameapp_native
