#pragma once

#include <cstdint>

namespace nevra {

// Counted start of the scene graph: the first call registers the error
// category "Nevra" (once per process); later calls only count. Always true.
bool Init();
// Counts down only: the category stays until the process ends.
void Shutdown();
// Number of Init calls not yet matched by Shutdown (may go below zero).
int32_t GetInitCount();
// Test support: sets the count back, e.g. after a test unbalanced it.
void SetInitCount(int32_t count);
// The category registered by the first Init; 0 before.
uint32_t GetErrorCategory();

} // namespace nevra
