#pragma once

// The window layer of the OpenGL back end: windows with an OpenGL drawable
// and the contexts that draw into them. Handles are opaque to the rest of
// the back end; only this folder knows they are SDL's.

#include <cstdint>

namespace orvo_gl {

using WindowHandle = void*;
using ContextHandle = void*;

// Starts the video subsystem once per process; false (see
// GetWindowSystemError) when there is no video.
bool StartVideo();

// A window able to take an OpenGL context, hidden unless `shown`; null on
// failure.
WindowHandle CreateGLWindow(const char* title, uint32_t width, uint32_t height, bool shown);
void DestroyGLWindow(WindowHandle window);

// A 2.1 compatibility context (never a core profile): RGBA 8 bits a channel,
// depth 24, stencil 8, double-buffered. Null on failure. The context is left
// current on the window.
ContextHandle CreateGLContext(WindowHandle window);
void DestroyGLContext(ContextHandle context);
bool MakeContextCurrent(WindowHandle window, ContextHandle context);
// The context this thread draws with (null for none) and its window.
void GetCurrentContext(WindowHandle& window, ContextHandle& context);
// A number that names the current context for as long as the process runs
// (0 when none is current): objects made under one context are stale under
// another, even one reusing the same address. Every draw checks it, so it is
// read without a call.
inline uint32_t GetCurrentContextSerial();

void SwapWindow(WindowHandle window);
// False when the platform refuses the interval.
bool SetSwapInterval(int interval);
void GetDrawableSize(WindowHandle window, uint32_t& width, uint32_t& height);

// The platform's text for the last failure.
const char* GetWindowSystemError();

namespace detail {
// The current context's serial, kept by the functions above that change the
// current context.
inline uint32_t g_currentContextSerial = 0;
} // namespace detail

inline uint32_t GetCurrentContextSerial()
{
    return detail::g_currentContextSerial;
}

} // namespace orvo_gl
