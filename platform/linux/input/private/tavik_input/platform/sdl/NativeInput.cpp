#include "tavik_input/NativeInput.h"

#include <SDL.h>

namespace tavik::native_input {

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
    return SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE) == 0;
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
    SDL_WarpMouseInWindow(window, pixel(x, width), pixel(y, height));
    // The warp comes back as a motion from the old place to the new one;
    // the player made none.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_MOUSEMOTION);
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
