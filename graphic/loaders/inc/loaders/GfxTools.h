#pragma once

#include <cstdint>

namespace gfx_tools {

// The image library's module. Init counts a user and, on the first call of
// the program, registers the library's error category; Shutdown only counts.
void Init();
void Shutdown();
int32_t GetUserCount();
// The error category "Gfx_Tools", 0 before the first Init.
uint32_t GetErrorCategory();

} // namespace gfx_tools
