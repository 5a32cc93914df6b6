#pragma once

#include <cstdint>

namespace orvo_dx {

// The texture memory the device reported when it was created: the start
// value of the budget. 0 until a device records it, which refuses every
// budgeted texture.
uint32_t GetTextureMemoryAtStart();
void SetTextureMemoryAtStart(uint32_t bytes);

} // namespace orvo_dx
