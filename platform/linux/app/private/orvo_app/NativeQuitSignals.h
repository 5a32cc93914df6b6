#pragma once

// The system's requests to quit that come from outside the window: an
// interrupt from the terminal (SIGINT), a termination request (SIGTERM) and
// the hang-up of a closed terminal or an ended session (SIGHUP). The shell's
// loop takes them as it takes the close box. The body lives in
// platform/<name>/QuitSignals.cpp.

#include <chrono>

namespace orvo_app::native {

// How long a run has, from a quit signal, to end by itself.
inline constexpr std::chrono::milliseconds kQuitGrace{10000};

// From now on each of the signals only raises the quit request instead of
// ending the process; one the process was started to ignore (a job sent to
// the background) stays ignored. A run that has not ended `grace` after a
// signal (held in a read or a wait that never returns) is ended by that
// signal as if it had not been caught.
void CatchQuitSignals(std::chrono::milliseconds grace = kQuitGrace);
// Gives the signals back the handling they had before CatchQuitSignals; the
// run has ended.
void ReleaseQuitSignals();
// Whether a quit request came since the last call; takes it.
bool TakeQuitRequest();

} // namespace orvo_app::native
