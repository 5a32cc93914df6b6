#pragma once

#include <cstdint>

namespace orvo_loader {

// The resource loader's module. The call that takes the count from 0 to 1
// registers the error category "Orvo_Loader" (once per program) and every
// descriptor (each once per program); Shutdown only counts down, so the
// descriptors stay registered until the program ends.
void Init();
void Shutdown();
int32_t GetInitCount();
// For test fixtures, which put the class-wide count back.
void SetInitCount(int32_t count);
// The error category, 0 before the first Init.
uint32_t GetErrorCategory();

} // namespace orvo_loader
