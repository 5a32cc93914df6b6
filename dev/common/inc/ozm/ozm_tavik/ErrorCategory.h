#pragma once

#include <cstdint>

namespace tavik {

// The framework's error category, "Tavik Engine", registered on first use.
const char* GetErrorCategoryName();
uint32_t GetErrorCategoryId();

} // namespace tavik
