#pragma once

// The system's requests to quit that come from outside the window: an
// interrupt from the terminal (SIGINT) and a termination request (SIGTERM).
// The shell's loop takes them as it takes the close box. The body lives in
// platform/<name>/QuitSignals.cpp.

namespace orvo_app::native {

// From now on each of the two signals only raises the quit request instead
// of ending the process; one the process was started to ignore (a job sent
// to the background) stays ignored.
void CatchQuitSignals();
// Gives both signals back the handling they had before CatchQuitSignals.
void ReleaseQuitSignals();
// Whether a quit request came since the last call; takes it.
bool TakeQuitRequest();

} // namespace orvo_app::native
