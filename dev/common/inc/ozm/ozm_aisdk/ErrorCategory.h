#pragma once

#include <cstdint>

namespace ai {

// The logic SDK's error category, "Ai", registered on first use.
const char* GetErrorCategoryName();
uint32_t GetErrorCategoryId();

// Reports what a logic handler raised: the receiving object's class and the
// reason. The emission that called the handler goes on.
void ReportHandlerError(const char* className, const char* reason);

} // namespace ai
