/*
 * Flushes the C output streams first, because _exit discards unwritten buffers.
 */
#include <orvo_app/NativeWindowSystem.h>

#include <cstdio>

#include <unistd.h>

namespace orvo_app::native {

void EndProcessNow(int status)
{
    std::fflush(nullptr);
    ::_exit(status);
}

} // namespace orvo_app::native
