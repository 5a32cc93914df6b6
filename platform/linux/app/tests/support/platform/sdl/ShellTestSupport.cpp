/*
 * Puts the tests' requests to the window system into SDL terms, so that the test sources need no
 * SDL header and pass windows as void pointers. Key, text, button and plain motion events go
 * through the shared SDL helpers; events tied to a window are built here with that window's id.
 */
#include <ShellTestSupport.h>

#include "SdlTestEvents.h"

#include <SDL.h>

#include <cstdlib>

namespace orvo_app_test {

namespace {

// SDL events name their window by id, not by pointer. The two data fields carry the new width and
// height for a size change and stay zero for a close.
void PushWindowEvent(void* window, SDL_WindowEventID what, int32_t data1 = 0, int32_t data2 = 0)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window));
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    oxa_sdl_test::Push(event);
}

} // namespace

void ChooseHeadlessVideo()
{
    oxa_sdl_test::ChooseHeadlessVideo();
}

std::string VideoDriverName()
{
    // Reads the environment, not SDL, so it can be asked before video has started; an unset
    // variable gives an empty string.
    const char* name = std::getenv("SDL_VIDEODRIVER");
    return name ? name : "";
}

void PushCloseEvent(void* window)
{
    PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
}

void PushSizeChangedEvent(void* window, int32_t width, int32_t height)
{
    PushWindowEvent(window, SDL_WINDOWEVENT_SIZE_CHANGED, width, height);
}

void PushKeyDown(int32_t key, bool shift)
{
    oxa_sdl_test::PushKey(key, true, shift ? KMOD_LSHIFT : KMOD_NONE, false);
}

void PushText(const char* text)
{
    oxa_sdl_test::PushText(text);
}

void PushButtonDown(uint8_t sdlButton)
{
    oxa_sdl_test::PushButton(sdlButton, true);
}

void PushMotion(int32_t dx, int32_t dy)
{
    oxa_sdl_test::PushMotion(dx, dy);
}

void PushPointerMotion(void* window, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // The window id is what sets this apart from PushMotion, which leaves it at zero and so
    // belongs to no window.
    event.motion.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window));
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    oxa_sdl_test::Push(event);
}

std::string WindowTitle(void* window)
{
    return SDL_GetWindowTitle(static_cast<SDL_Window*>(window));
}

bool WindowIsShown(void* window)
{
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window)) & SDL_WINDOW_SHOWN) != 0;
}

} // namespace orvo_app_test
