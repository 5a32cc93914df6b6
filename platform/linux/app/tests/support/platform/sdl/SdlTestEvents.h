#pragma once

// Events pushed into SDL's queue as the window system would queue them for the
// game window, for the tests of the shell and of the libraries over it.

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace oxa_sdl_test {

// The offscreen video driver unless the test's process names another.
inline void ChooseHeadlessVideo()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

inline void Push(SDL_Event& event)
{
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

inline void PushKey(int32_t symbol, bool down, Uint16 modifiers, bool repeat)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = symbol;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(symbol);
    event.key.keysym.mod = modifiers;
    Push(event);
}

inline void PushText(const char* text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    Push(event);
}

inline void PushButton(uint8_t button, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(event);
}

inline void PushMotion(int32_t dx, int32_t dy)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    Push(event);
}

} // namespace oxa_sdl_test
