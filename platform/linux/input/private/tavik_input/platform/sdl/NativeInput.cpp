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
