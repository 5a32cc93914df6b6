/*
 * Makes a small window and an OpenGL context just long enough to read the renderer's name and
 * video memory. The memory comes from the first source that applies: the GLX renderer query, then
 * the NVX extension, then the ATI one. The context must live until these queries are done, and it
 * is destroyed before the window it was made on.
 */
#include <orvo_app/NativeDetection.h>

#include <orvo_gl/Window.h>
#include <orvo_gl/platform/sdl/WindowSystem.h>

#include <base/Exception.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <cstring>
#include <memory>

namespace orvo_app::native {

namespace {

// GL_NVX_gpu_memory_info and GL_ATI_meminfo, in kilobytes.
constexpr GLenum kDedicatedMemoryNvx = 0x9047;
constexpr GLenum kTextureFreeMemoryAti = 0x87FC;

uint64_t QueryGlxVideoMemory(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    Display* display = info.info.x11.display;
    // Checked before the call below, since epoxy aborts the process on a function it cannot
    // resolve.
    if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_query_renderer"))
        return 0;
    unsigned int megabytes = 0;
    if (!glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VIDEO_MEMORY_MESA, &megabytes))
        return 0;
    // Widened before the shift: 8192 megabytes become 8589934592 bytes, which 32 bits cannot hold.
    return static_cast<uint64_t>(megabytes) << 20;
}

uint64_t QueryVideoMemory(SDL_Window* window)
{
    if (const uint64_t glx = QueryGlxVideoMemory(window))
        return glx;
    // Four entries because the ATI query writes four values; only the first is used.
    GLint kilobytes[4] = {};
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        glGetIntegerv(kDedicatedMemoryNvx, kilobytes);
        return static_cast<uint64_t>(kilobytes[0] > 0 ? kilobytes[0] : 0) << 10;
    }
    if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        glGetIntegerv(kTextureFreeMemoryAti, kilobytes);
        return static_cast<uint64_t>(kilobytes[0] > 0 ? kilobytes[0] : 0) << 10;
    }
    return 0;
}

} // namespace

bool QueryFirstRenderer(oxa::BasicString& name, uint64_t& videoMemory)
{
    // Cleared before the first way out, so a failed window or context leaves an empty name and 0.
    name.clear();
    videoMemory = 0;
    std::unique_ptr<orvo_gl::Window> window;
    try {
        window = std::make_unique<orvo_gl::Window>("detection", 16, 16);
    } catch (const oxa::Exception&) {
        return false;
    }
    // The same context as the back end's own capability probe.
    orvo_gl::ContextHandle context = orvo_gl::CreateGLContext(window->GetHandle());
    if (!context)
        return false;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer)
        name = renderer;
    videoMemory = QueryVideoMemory(static_cast<SDL_Window*>(window->GetHandle()));
    orvo_gl::DestroyGLContext(context);
    return renderer != nullptr;
}

} // namespace orvo_app::native
