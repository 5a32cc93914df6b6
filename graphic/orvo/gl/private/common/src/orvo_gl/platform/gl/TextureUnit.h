#pragma once

// Selecting the active texture unit, one way for every command: OpenGL
// validates its texture state again at the next draw after any selection,
// even of the unit already active, which costs more than many a draw itself.

#include <orvo_gl/DeviceBody.h>

#include <epoxy/gl.h>

#include <cstdint>

namespace orvo_api::gl_draw {

inline void SelectTextureUnit(Device::Body& body, uint32_t unit)
{
    if (body.activeTextureUnit == unit)
        return;
    glActiveTexture(GL_TEXTURE0 + unit);
    body.activeTextureUnit = unit;
}

} // namespace orvo_api::gl_draw
