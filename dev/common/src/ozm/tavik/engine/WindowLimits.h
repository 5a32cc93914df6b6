#pragma once

#include <cstdint>

namespace tavik {

// The window sides the engine accepts, from preferences or from the logic.
constexpr uint32_t kMinimumSize = 320;
constexpr uint32_t kMaximumSize = 16384;

} // namespace tavik
