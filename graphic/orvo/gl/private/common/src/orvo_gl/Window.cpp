/*
 * Opens an SDL window for OpenGL and closes it again; a failure in the constructor is thrown as an
 * exception with the window system's own error text.
 */
#include <orvo_gl/Window.h>

#include <orvo_gl/platform/sdl/WindowSystem.h>

#include <base/Exception.h>

#include <string>

namespace orvo_gl {

namespace {

[[noreturn]] void Fail(const char* what)
{
    const std::string message = std::string(what) + ": " + GetWindowSystemError();
    throw oxa::Exception(message.c_str());
}

} // namespace

Window::Window(const char* title, uint32_t width, uint32_t height, bool shown)
{
    if (!StartVideo())
        Fail("The video system did not start");
    m_handle = CreateGLWindow(title, width, height, shown);
    if (!m_handle)
        Fail("No window could be opened");
}

Window::~Window()
{
    DestroyGLWindow(m_handle);
}

void Window::GetDrawableSize(uint32_t& width, uint32_t& height) const
{
    // Qualified, since the plain name would find this member instead of the free function.
    orvo_gl::GetDrawableSize(m_handle, width, height);
}

} // namespace orvo_gl
