#pragma once

#include <cstdint>

namespace orvo_dx {

// The "OrvoDX" error category, registered by the first orvo_api::Init; the
// root category before.
uint32_t GetErrorCategory();
bool IsErrorCategoryRegistered();

} // namespace orvo_dx
