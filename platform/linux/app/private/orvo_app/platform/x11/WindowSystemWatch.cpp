#include <orvo_app/NativeWindowSystem.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace orvo_app::native {

namespace {

// What Xlib's handlers saw since the shell's loop last looked. Xlib calls
// them on the thread whose request failed; only the first error's text is
// kept until it is taken.
struct Seen {
    std::atomic<bool> error{false};
    std::atomic<bool> connectionLost{false};
    char errorText[192] = {};
    Display* exitHandled = nullptr;
};

Seen& Watched()
{
    static Seen seen;
    return seen;
}

int KeepError(Display* display, XErrorEvent* error)
{
    Seen& seen = Watched();
    if (!seen.error.load()) {
        char text[96] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::snprintf(seen.errorText, sizeof seen.errorText, "X error %s, request %u.%u, resource 0x%lx", text,
                      static_cast<unsigned>(error->request_code), static_cast<unsigned>(error->minor_code),
                      static_cast<unsigned long>(error->resourceid));
        seen.error.store(true);
    }
    return 0;
}

// Xlib ends the process after this handler unless the display's exit
// handler (below) returns instead; the display's requests fail from then on.
int KeepConnectionLoss(Display*)
{
    Watched().connectionLost.store(true);
    return 0;
}

void StayAfterConnectionLoss(Display*, void*)
{
    Watched().connectionLost.store(true);
}

} // namespace

void WatchWindowSystem()
{
    XSetErrorHandler(&KeepError);
    XSetIOErrorHandler(&KeepConnectionLoss);
}

WindowSystemTrouble TakeWindowSystemTrouble(void* window, std::string& reason)
{
    Seen& seen = Watched();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const bool x11 = window && SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window), &info) == SDL_TRUE &&
                     info.subsystem == SDL_SYSWM_X11 && info.info.x11.display;
    if (x11 && seen.exitHandled != info.info.x11.display) {
        seen.exitHandled = info.info.x11.display;
        XSetIOErrorExitHandler(info.info.x11.display, &StayAfterConnectionLoss, nullptr);
    }
    if (seen.connectionLost.load()) {
        reason = "the connection to the display was lost";
        return WindowSystemTrouble::DISPLAY_GONE;
    }
    if (!seen.error.load())
        return WindowSystemTrouble::NONE;
    reason = seen.errorText;
    // Still there? A request about the window answers, with an error of its
    // own when it is gone.
    XWindowAttributes attributes;
    const bool gone = x11 && !XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
    seen.error.store(false);
    if (seen.connectionLost.load()) {
        reason = "the connection to the display was lost";
        return WindowSystemTrouble::DISPLAY_GONE;
    }
    if (gone) {
        reason = "the game window was destroyed (" + reason + ")";
        return WindowSystemTrouble::WINDOW_GONE;
    }
    return WindowSystemTrouble::REFUSED;
}

} // namespace orvo_app::native
