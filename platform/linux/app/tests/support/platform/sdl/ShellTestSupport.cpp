#include <ShellTestSupport.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace orvo_app_test {

namespace {

void Push(SDL_Event& event)
{
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

} // namespace

void ChooseHeadlessVideo()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

std::string VideoDriverName()
{
    const char* name = std::getenv("SDL_VIDEODRIVER");
    return name ? name : "";
}

void PushCloseEvent(void* window)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window));
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(event);
}

void PushSizeChangedEvent(void* window, int32_t width, int32_t height)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window));
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = width;
    event.window.data2 = height;
    Push(event);
}

void PushKeyDown(int32_t key, bool shift)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    Push(event);
}

void PushText(const char* text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    Push(event);
}

void PushButtonDown(uint8_t sdlButton)
{
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = sdlButton;
    event.button.state = SDL_PRESSED;
    Push(event);
}

void PushMotion(int32_t dx, int32_t dy)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    Push(event);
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
