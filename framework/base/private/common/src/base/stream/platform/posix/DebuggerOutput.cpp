#include <base/ProviderDebugger.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace oxa {

// POSIX systems have no debugger message channel: the messages go to the
// standard error, written whole with one call where the system allows it.
void DebuggerProvider::SendToDebugger(const char* message)
{
    const char* data = message;
    size_t left = std::strlen(message);
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
}

} // namespace oxa
