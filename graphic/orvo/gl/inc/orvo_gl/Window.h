#pragma once

#include <base/AllocationOperators.h>

#include <cstdint>

namespace orvo_gl {

// A window with an OpenGL drawable, the handle the rendering core's device
// is created on (orvo::Device::Create takes GetHandle()). Starts the video
// system on first use; raises oxa::Exception when no window can be made.
class Window {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    Window(const char* title, uint32_t width, uint32_t height, bool shown = false);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    void* GetHandle() const { return m_handle; }
    // The size of the drawable, in pixels.
    void GetDrawableSize(uint32_t& width, uint32_t& height) const;

private:
    void* m_handle = nullptr;
};

} // namespace orvo_gl
