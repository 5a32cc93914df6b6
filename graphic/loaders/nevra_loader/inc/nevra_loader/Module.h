#pragma once

#include <cstdint>

namespace nevra_loader {

// Counted start of the scene loader: the first call registers the error
// category "Nevra_Loader" (once per process) and the descriptors of the six
// scene classes (each once per process); later calls only count.
void Init();
// Counts down only: the descriptors stay registered until the process ends.
void Shutdown();
// Number of Init calls not yet matched by Shutdown (may go below zero).
int32_t GetInitCount();
// Test support: sets the count back after a test unbalanced it.
void SetInitCount(int32_t count);
// The category registered by the first Init; 0 before.
uint32_t GetErrorCategory();

} // namespace nevra_loader
