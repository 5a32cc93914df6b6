#include <orvo_gl/Capabilities.h>
#include <orvo_gl/Module.h>
#include <orvo_gl/platform/sdl/WindowSystem.h>

#include <orvo/Configuration.h>

#include <string>

namespace orvo_gl {

namespace {

// A hidden window and a throw-away context, current for as long as the
// probe runs; whatever context was current before is current again after.
class ProbeContext {
public:
    ProbeContext()
    {
        GetCurrentContext(m_previousWindow, m_previousContext);
        if (!StartVideo())
            return;
        m_window = CreateGLWindow("OrvoGL probe", 16, 16, false);
        if (m_window)
            m_context = CreateGLContext(m_window);
    }
    ProbeContext(const ProbeContext&) = delete;
    ProbeContext& operator=(const ProbeContext&) = delete;
    ~ProbeContext()
    {
        DestroyGLContext(m_context);
        DestroyGLWindow(m_window);
        if (m_previousContext)
            MakeContextCurrent(m_previousWindow, m_previousContext);
    }

    bool IsOpen() const { return m_context != nullptr; }

private:
    WindowHandle m_previousWindow = nullptr;
    ContextHandle m_previousContext = nullptr;
    WindowHandle m_window = nullptr;
    ContextHandle m_context = nullptr;
};

} // namespace

} // namespace orvo_gl

namespace orvo {

// Probes OpenGL on a context of its own, before any device exists: the
// limits, the version and the extensions go into the capability keys. With
// no context to probe, the keys keep their defaults.
void Configuration::PlatformOverride()
{
    orvo_gl::ProbeContext context;
    if (!context.IsOpen()) {
        const std::string text = std::string("OpenGL could not be probed, the capabilities keep their defaults: ") +
                                 orvo_gl::GetWindowSystemError() + "\n";
        orvo_gl::ReportTrace(text.c_str());
        return;
    }
    orvo_api::DetectCapabilities();
    orvo_gl::WriteCapabilities(orvo_api::GetGLCapabilities(), *this);
    // The strings belong to the probe's context.
    orvo_api::GLCapabilities& caps = orvo_api::GetGLCapabilities();
    caps.vendor = caps.renderer = caps.version = nullptr;
}

} // namespace orvo
