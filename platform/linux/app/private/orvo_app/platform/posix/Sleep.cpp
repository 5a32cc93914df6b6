#include <orvo_app/NativeShell.h>

#include <cerrno>

#include <time.h>

namespace orvo_app::native {

void SleepMicroseconds(uint64_t microseconds)
{
    timespec rest{static_cast<time_t>(microseconds / 1000000u), static_cast<long>(microseconds % 1000000u) * 1000L};
    // A signal (the quit signals are caught) cuts the sleep short: the rest
    // is slept on.
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

} // namespace orvo_app::native
