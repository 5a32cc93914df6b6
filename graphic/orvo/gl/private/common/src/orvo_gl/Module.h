#pragma once

#include <cstdint>

namespace orvo_gl {

// The "OrvoGL" error category, registered by orvo_api::Init; 0 before.
uint32_t GetErrorCategory();

// Files a trace under "OrvoGL" (under the root category before Init).
void ReportTrace(const char* text);

} // namespace orvo_gl
