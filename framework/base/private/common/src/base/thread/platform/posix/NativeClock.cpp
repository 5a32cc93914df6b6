/*
 * Reads the POSIX monotonic clock in whole microseconds: 2 s and 3500999 ns give 2003500.
 */
#include "common/src/base/thread/NativeClock.h"

#include <time.h>

namespace oxa::native {

uint64_t MonotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

} // namespace oxa::native
