/*
 * Picks the SDL video driver through the environment and offers tests a swap-interval query and a
 * hidden window.
 */
#include <GLTestSupport.h>

#include <SDL.h>

namespace gl_test {

void ChooseHeadlessVideo()
{
    // The final 0 keeps a driver already set in the environment.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

void RestartVideo(const char* driver)
{
    // Video stays down afterwards until something initialises it again, as CreatePlainWindow does.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_setenv("SDL_VIDEODRIVER", driver ? driver : "offscreen", 1);
}

int32_t GetSwapInterval()
{
    return SDL_GL_GetSwapInterval();
}

void* CreatePlainWindow()
{
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    return SDL_CreateWindow("plain", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
}

void DestroyPlainWindow(void* window)
{
    SDL_DestroyWindow(static_cast<SDL_Window*>(window));
}

} // namespace gl_test
