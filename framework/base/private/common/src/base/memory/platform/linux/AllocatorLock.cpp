#include <base/AllocatorLock.h>

#include <linux/membarrier.h>
#include <sys/single_threaded.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>

namespace oxa {

// The GNU C library keeps the flag up to date as threads are created; the
// pointer is a constant, so it is set before any allocator runs.
constinit const char* const AllocatorLock::ms_SingleThreaded = &__libc_single_threaded;

namespace {

long Membarrier(int command) { return syscall(SYS_membarrier, command, 0, 0); }

} // namespace

bool AllocatorLock::ProcessBarrierAvailable()
{
    // The expedited barrier interrupts only the processors running a thread
    // of this process, and the process must say once that it will use it.
    static const bool available = [] {
        const long commands = Membarrier(MEMBARRIER_CMD_QUERY);
        return commands >= 0 && (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) &&
               Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
    }();
    return available;
}

void AllocatorLock::ProcessBarrier()
{
    // Registered before any lock was biased; should the registration have
    // been lost (a child of fork, say), register again, and failing that
    // take the slow barrier that needs none. Without any barrier the owner
    // could be inside the lock unseen: stop rather than corrupt memory.
    if (Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0)
        return;
    if (Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0 && Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0)
        return;
    if (Membarrier(MEMBARRIER_CMD_GLOBAL) == 0)
        return;
    std::abort();
}

} // namespace oxa
