#include "tavik_input/NativeInput.h"

#include <SDL.h>

namespace tavik::native_input {

namespace {

// The report of a warp: the pointer at the warp's pixel, stamped from the
// warp on.
struct WarpReport {
    Uint32 windowID;
    Sint32 x;
    Sint32 y;
    Uint32 since;
};

int KeepAllButTheWarpsReport(void* data, SDL_Event* event)
{
    const WarpReport& warp = *static_cast<const WarpReport*>(data);
    if (event->type != SDL_MOUSEMOTION)
        return 1;
    const SDL_MouseMotionEvent& motion = event->motion;
    const bool fromTheWarp = motion.windowID == warp.windowID && motion.x == warp.x && motion.y == warp.y &&
                             SDL_TICKS_PASSED(motion.timestamp, warp.since);
    return fromTheWarp ? 0 : 1;
}

} // namespace

void StartTextInput()
{
    SDL_StartTextInput();
}

void StopTextInput()
{
    SDL_StopTextInput();
}

bool SetRelativeMouse(bool relative)
{
    // Relative mode hides the cursor and keeps it in the window; SDL
    // answers -1 where the video driver cannot (the offscreen one).
    const Uint32 since = SDL_GetTicks();
    if (SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE) != 0)
        return false;
    SDL_Window* window = relative ? nullptr : SDL_GetMouseFocus();
    if (window) {
        // Leaving relative mode SDL puts the pointer back where it counted
        // it, which stops at the window's edges while the view turns: the
        // report of that warp is no move of the player's (the game puts the
        // pointer where its hand is next).
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        WarpReport restore{SDL_GetWindowID(window), x, y, since};
        SDL_PumpEvents();
        SDL_FilterEvents(&KeepAllButTheWarpsReport, &restore);
    }
    return true;
}

void ShowPointer(bool shown)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

bool WarpPointer(float x, float y)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    SDL_Window* window = SDL_GetKeyboardFocus();
    int width = 0, height = 0;
    if (window)
        SDL_GetWindowSize(window, &width, &height);
    if (width <= 0 || height <= 0)
        return false;
    auto pixel = [](float fraction, int size) {
        const int at = static_cast<int>(fraction * static_cast<float>(size));
        return at < 0 ? 0 : (at >= size ? size - 1 : at);
    };
    WarpReport warp{SDL_GetWindowID(window), pixel(x, width), pixel(y, height), SDL_GetTicks()};
    SDL_WarpMouseInWindow(window, warp.x, warp.y);
    // The warp comes back as a motion to the new place; the player made
    // none. The motions queued before it are the player's and stay.
    SDL_PumpEvents();
    SDL_FilterEvents(&KeepAllButTheWarpsReport, &warp);
    return true;
}

oxa::BasicString GetClipboardText()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText())
        return oxa::BasicString();
    char* text = SDL_GetClipboardText(); // "" with an error set on failure
    oxa::BasicString copy(text ? text : "");
    SDL_free(text);
    return copy;
}

} // namespace tavik::native_input
