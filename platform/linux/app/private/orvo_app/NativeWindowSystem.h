#pragma once

// The window system going away under the game: the game window destroyed by
// another program, the display's connection lost. Left to the window
// system's library, either ends the process on the spot, in the middle of a
// frame, with nothing saved; watched, each becomes a trouble the shell's
// loop takes as it takes a quit request. The body lives in
// platform/<name>/WindowSystemWatch.cpp.

#include <string>

namespace orvo_app::native {

enum class WindowSystemTrouble {
    NONE,
    // The window system refused a request, the window is still there.
    REFUSED,
    // The window is gone; the display is still there.
    WINDOW_GONE,
    // The connection to the display is lost: nothing of the window system
    // can be called any more, not even to destroy what was made on it.
    DISPLAY_GONE
};

// From now on, for the rest of the process, the window system's errors are
// kept for TakeWindowSystemTrouble instead of ending the process. Once is
// enough; again changes nothing.
void WatchWindowSystem();

// What happened to the window system since the last call, about the window
// of this handle (null: no window); `reason` says what, in words, unless
// NONE.
WindowSystemTrouble TakeWindowSystemTrouble(void* window, std::string& reason);

// Ends the process at once with that status, its output flushed, running
// no exit handler and no destructor: for the end of a run whose window
// objects cannot be destroyed, once everything else has been shut down.
[[noreturn]] void EndProcessNow(int status);

} // namespace orvo_app::native
