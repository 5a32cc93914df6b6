#pragma once

#include <cstdint>

namespace orvo_dx {

// The "OrvoDX" error category, registered by the first orvo_api::Init; the
// root category before.
uint32_t GetErrorCategory();
bool IsErrorCategoryRegistered();
// Writes `text` as a trace of the category.
void Report(const char* text);

} // namespace orvo_dx
