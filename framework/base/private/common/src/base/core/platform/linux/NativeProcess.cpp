#include "common/src/base/core/NativeProcess.h"

#include <cerrno>
#include <cstring>

#include <signal.h>
#include <stddef.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace oxa::native {

int CurrentProcessId() { return static_cast<int>(::getpid()); }

bool ProcessExists(int id)
{
    if (id <= 0)
        return false;
    // Signal 0 only checks that the process could be signalled.
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

// The marker is an abstract local socket: only one socket can hold the name,
// and the name goes with the process.
MarkerResult TakeProcessMarker(const char* name, int& marker)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return MarkerResult::Unavailable;

    // An abstract name: a zero byte, then the name, not terminated.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t length = strnlen(name, sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name, length);
    const auto addressSize = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), addressSize) == 0) {
        marker = socket;
        return MarkerResult::Taken;
    }
    const bool clash = errno == EADDRINUSE;
    ::close(socket);
    return clash ? MarkerResult::HeldElsewhere : MarkerResult::Unavailable;
}

void ReleaseProcessMarker(int marker) { ::close(marker); }

} // namespace oxa::native
