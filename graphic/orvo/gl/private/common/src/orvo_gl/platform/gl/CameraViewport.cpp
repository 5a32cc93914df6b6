#include <orvo_api/Camera.h>
#include <orvo_api/Device.h>
#include <orvo_gl/TransformState.h>

#include <epoxy/gl.h>

namespace orvo_api {

// The viewport comes measured from the top of the target; OpenGL measures
// from the bottom of the window, and from the top of an off-screen surface
// drawn flipped (its row 0 holds the picture's top row). The scissor box
// follows the viewport (the scissor test stays on from the device's
// defaults).
void Camera::SetViewport(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    m_viewport[0] = x;
    m_viewport[1] = y;
    m_viewport[2] = width;
    m_viewport[3] = height;
    Device* device = Device::GetCurrentDevice();
    if (!device)
        return;
    uint32_t targetWidth = 0;
    uint32_t targetHeight = 0;
    device->GetRenderTargetSize(targetWidth, targetHeight);
    const bool flipped = TransformState::GetSingletonInstance()->m_flipY;
    const auto bottom = flipped ? static_cast<GLint>(y)
                                : static_cast<GLint>(targetHeight) - static_cast<GLint>(y) - static_cast<GLint>(height);
    glViewport(static_cast<GLint>(x), bottom, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glScissor(static_cast<GLint>(x), bottom, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
}

} // namespace orvo_api
