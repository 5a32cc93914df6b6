/*
 * Takes a per-process marker and, when another holder has it, lets the user decide whether to go
 * on.
 */
#include "LibraryAttach.h"

#include <base/QueryDevice.h>

#include <cstdio>

#include "NativeProcess.h"

namespace oxa {

void LibraryAttach::MarkerName(char (&name)[kMarkerNameSize])
{
    std::snprintf(name, sizeof(name), "BaseMutex%d", native::CurrentProcessId());
}

bool LibraryAttach::Attach(const char* markerName)
{
    // Gives back a marker from an earlier call, which would otherwise be lost or found held.
    Detach();
    int marker = -1;
    switch (native::TakeProcessMarker(markerName, marker)) {
    case native::MarkerResult::Taken:
        m_Marker = marker;
        return true;
    case native::MarkerResult::Unavailable:
        return true;
    case native::MarkerResult::HeldElsewhere:
        break;
    }
    // Going on this way leaves m_Marker at -1, so Detach has nothing to release.
    return QueryDevice::QueryUser(kQuestionType, kCaption, kQuestion) != QueryDevice::No;
}

void LibraryAttach::Detach()
{
    if (m_Marker >= 0) {
        native::ReleaseProcessMarker(m_Marker);
        m_Marker = -1;
    }
}

} // namespace oxa
