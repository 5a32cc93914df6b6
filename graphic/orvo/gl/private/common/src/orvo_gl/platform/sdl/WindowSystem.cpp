/*
 * Makes SDL windows and OpenGL contexts behind opaque pointers, and keeps a record of the current
 * context and its window. A new context takes its serial from a counter, and SetCurrent copies the
 * current one's serial into the header's variable, where draws read it. Creating a context,
 * destroying the current one and a successful MakeContextCurrent all end in SetCurrent, so a
 * switch made straight through SDL would leave the record stale.
 */
#include <orvo_gl/platform/sdl/WindowSystem.h>

#include <base/AllocationOperators.h>

#include <SDL.h>

namespace orvo_gl {

namespace {

// Our handle on an SDL context: the context and its serial.
struct Context {
    OXA_GENERAL_ALLOCATION_OPERATORS

    SDL_GLContext context = nullptr;
    uint32_t serial = 0;
};

// Starts at 1 because serial 0 stands for no current context. A destroyed context's number is not
// handed back.
uint32_t g_nextSerial = 1;
Context* g_current = nullptr;
SDL_Window* g_currentWindow = nullptr;

// Makes no SDL call: callers switch SDL first, then record it here, with the serial always taken
// from the same context as g_current.
void SetCurrent(Context* context, SDL_Window* window)
{
    g_current = context;
    g_currentWindow = window;
    detail::g_currentContextSerial = context ? context->serial : 0;
}

} // namespace

bool StartVideo()
{
    // SDL counts the starts of a subsystem, so video already running, whoever started it, is left
    // as it is.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

WindowHandle CreateGLWindow(const char* title, uint32_t width, uint32_t height, bool shown)
{
    const Uint32 flags = SDL_WINDOW_OPENGL | (shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    return SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, static_cast<int>(width),
                            static_cast<int>(height), flags);
}

void DestroyGLWindow(WindowHandle window)
{
    if (window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(window));
}

ContextHandle CreateGLContext(WindowHandle window)
{
    if (!window)
        return nullptr;
    // The attributes are global to SDL and outlive a call: values set elsewhere are cleared first,
    // and these must be in place before SDL_GL_CreateContext reads them.
    SDL_GL_ResetAttributes();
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
    SDL_GLContext made = SDL_GL_CreateContext(static_cast<SDL_Window*>(window));
    if (!made)
        return nullptr;
    Context* context = new Context;
    // Without a Context nothing would own the SDL context, so it is deleted before the failure is
    // reported.
    if (!context) {
        SDL_GL_DeleteContext(made);
        return nullptr;
    }
    context->context = made;
    context->serial = g_nextSerial++;
    // SDL leaves a new context current.
    SetCurrent(context, static_cast<SDL_Window*>(window));
    return context;
}

void DestroyGLContext(ContextHandle handle)
{
    auto* context = static_cast<Context*>(handle);
    if (!context)
        return;
    // The current context is released before it is deleted, and the published serial falls to 0.
    // Destroying another context leaves the record alone.
    if (g_current == context) {
        SDL_GL_MakeCurrent(g_currentWindow, nullptr);
        SetCurrent(nullptr, nullptr);
    }
    SDL_GL_DeleteContext(context->context);
    delete context;
}

bool MakeContextCurrent(WindowHandle window, ContextHandle handle)
{
    auto* context = static_cast<Context*>(handle);
    auto* sdlWindow = static_cast<SDL_Window*>(window);
    // A failed switch returns before the record changes. A null handle releases the current
    // context, and its window is then recorded as null even if one was passed.
    if (SDL_GL_MakeCurrent(sdlWindow, context ? context->context : nullptr) != 0)
        return false;
    SetCurrent(context, context ? sdlWindow : nullptr);
    return true;
}

void GetCurrentContext(WindowHandle& window, ContextHandle& context)
{
    window = g_currentWindow;
    context = g_current;
}

void SwapWindow(WindowHandle window)
{
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window));
}

bool SetSwapInterval(int interval)
{
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void GetDrawableSize(WindowHandle window, uint32_t& width, uint32_t& height)
{
    // Negative sizes become 0: cast directly, -1 would turn into 4294967295.
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window), &w, &h);
    width = static_cast<uint32_t>(w > 0 ? w : 0);
    height = static_cast<uint32_t>(h > 0 ? h : 0);
}

const char* GetWindowSystemError()
{
    return SDL_GetError();
}

} // namespace orvo_gl
