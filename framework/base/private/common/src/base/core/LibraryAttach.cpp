#include "LibraryAttach.h"

#include <base/QueryDevice.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <stddef.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace oxa {

void LibraryAttach::MarkerName(char (&name)[kMarkerNameSize])
{
    std::snprintf(name, sizeof(name), "BaseMutex%d", static_cast<int>(::getpid()));
}

bool LibraryAttach::Attach(const char* markerName)
{
    Detach();
    const int marker = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (marker < 0)
        return true;

    // An abstract name: a zero byte, then the name, not terminated.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t length = strnlen(markerName, sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, markerName, length);
    const auto addressSize = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (::bind(marker, reinterpret_cast<const sockaddr*>(&address), addressSize) == 0) {
        m_Marker = marker;
        return true;
    }
    const bool clash = errno == EADDRINUSE;
    ::close(marker);
    if (!clash)
        return true;
    return QueryDevice::QueryUser(kQuestionType, kCaption, kQuestion) != QueryDevice::No;
}

void LibraryAttach::Detach()
{
    if (m_Marker >= 0) {
        ::close(m_Marker);
        m_Marker = -1;
    }
}

} // namespace oxa
