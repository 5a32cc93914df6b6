#pragma once

// The client-array calls every OpenGL draw object makes, one way.

#include <orvo_gl/ArrayBody.h>
#include <orvo_gl/DeviceBody.h>

#include <cstdint>

namespace orvo_api::gl_draw {

// The current device's data, or null without a device.
Device::Body* CurrentDevice();

// Vertex colours feeding the emissive or the diffuse material colour; null
// disables the colour array.
void BindColors(const GLArrayRecord* colors, bool emissive);
// After a coloured draw: the colour material off, and the colour array too
// when `disableArray`.
void RestoreColors(bool hadColors, bool disableArray);
// Each texture unit reads the set the device maps it to, from `sets`
// (`setCount` entries, null for a missing set); other units get no array.
void BindTexCoords(const Device::Body* device, const GLArrayRecord* const* sets, uint32_t setCount);
void DisableTexCoords(const Device::Body* device);
// Null disables the normal array and sets the current normal to zero.
void BindNormals(const GLArrayRecord* normals);
void DisableNormals();
void BindPositions(const GLArrayRecord& positions);

} // namespace orvo_api::gl_draw
