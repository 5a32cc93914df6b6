#include <base/AllocatorLock.h>

#include <sys/single_threaded.h>

namespace oxa {

// The GNU C library keeps the flag up to date as threads are created; the
// pointer is a constant, so it is set before any allocator runs.
constinit const char* const AllocatorLock::ms_SingleThreaded = &__libc_single_threaded;

} // namespace oxa
