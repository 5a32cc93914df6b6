#pragma once

// The platform's monotonic clock. The body lives in
// platform/<name>/NativeClock.cpp.

#include <cstdint>

namespace oxa::native {

// Microseconds on a clock that never goes back, from an arbitrary start.
uint64_t MonotonicMicroseconds();

} // namespace oxa::native
