#pragma once

// The platform's process services, as the library guard and the replacing
// write use them. The bodies live in platform/<name>/NativeProcess.cpp.

namespace oxa::native {

// The calling process's id.
int CurrentProcessId();

// False only when no process of that id runs any more (one of another user
// counts as running).
bool ProcessExists(int id);

enum class MarkerResult {
    Taken,         // the marker is this caller's now
    HeldElsewhere, // another holder in the process has it
    Unavailable    // the system cannot make one
};

// Takes the per-process marker of the given name: a handle the system gives
// up when the process ends, however it ends, and that no child inherits.
// On success `marker` holds the handle for ReleaseProcessMarker.
MarkerResult TakeProcessMarker(const char* name, int& marker);

void ReleaseProcessMarker(int marker);

} // namespace oxa::native
