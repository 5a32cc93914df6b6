// The plain program the walk's memory is weighed against: a window and an
// OpenGL context made as the engine makes them (1024x768, a 2.1
// compatibility context, RGBA8 with depth 24 and stencil 8, double
// buffered), the start node's six faces painted from its recipe and turned
// around for a number of frames, each drawn to its end before the next, as
// a display's swap would have it. Headless on SDL's offscreen driver unless
// the environment names another.
//   demo_plain_window [frames]

#include "platform/gl/PlainPanorama.h"
#include "support/StartNodeFaces.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kFov = 70.0f;

int Run(int frames)
{
    uint32_t size = 0;
    const std::array<std::vector<uint32_t>, 6> faces = demo_bench::StartNodeFaces(size);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "demo_plain_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                          kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = nullptr;
    if (window) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        context = SDL_GL_CreateContext(window);
    }
    if (!context) {
        std::fprintf(stderr, "demo_plain_window: no OpenGL context: %s\n", SDL_GetError());
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    {
        demo_bench::PlainPanorama panorama(faces, size);
        float yaw = 0.0f;
        for (int frame = 0; frame < frames; ++frame) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            yaw += 0.5f;
            panorama.DrawFrame(yaw, kFov);
            demo_bench::PlainPanorama::Finish();
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return Run(frames > 0 ? frames : 300);
}
