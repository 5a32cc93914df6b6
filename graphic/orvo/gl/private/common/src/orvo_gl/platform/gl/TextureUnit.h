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

// The cache of the active unit, null without a device or before a unit was
// selected.
inline Device::Body::TextureUnitCache* ActiveUnitCache(Device::Body* body)
{
    return body && body->activeTextureUnit < Device::Body::kUnitCount ? &body->textureUnits[body->activeTextureUnit]
                                                                      : nullptr;
}

// Binds a texture object on the active unit unless the unit holds it
// already: a bind, like a selection, has OpenGL validate its texture state
// again at the next draw even when nothing changed.
inline void BindTexture(Device::Body* body, uint32_t target, uint32_t name)
{
    Device::Body::TextureUnitCache* unit = ActiveUnitCache(body);
    if (unit && unit->boundTarget == target && unit->boundName == name)
        return;
    glBindTexture(target, name);
    if (unit) {
        unit->boundTarget = target;
        unit->boundName = name;
    }
}

// After a bind made without BindTexture: what the active unit holds is no
// longer known.
inline void ForgetBoundTexture(Device::Body* body)
{
    if (Device::Body::TextureUnitCache* unit = ActiveUnitCache(body))
        unit->boundTarget = 0;
}

// After a texture object was deleted: every unit that held it holds none
// now, so no unit's binding is known.
inline void ForgetBoundTextures(Device::Body* body)
{
    if (!body)
        return;
    for (Device::Body::TextureUnitCache& unit : body->textureUnits)
        unit.boundTarget = 0;
}

} // namespace orvo_api::gl_draw
