#pragma once

// The client-array calls every OpenGL draw object makes, one way. Within a
// frame they go through the device's draw shadow (DrawShadow.h) and send
// only what changed; outside one they send everything.

#include <orvo_gl/ArrayBody.h>
#include <orvo_gl/DeviceBody.h>

#include <epoxy/gl.h>

#include <cstdint>

namespace orvo_api::gl_draw {

// The current device's data, or null without a device. Inline: every draw
// asks for it several times.
inline Device::Body* CurrentDevice()
{
    Device* device = Device::GetCurrentDevice();
    return device ? &device->GetBody() : nullptr;
}

// Vertex colours feeding the emissive or the diffuse material colour; null
// disables the colour array.
void BindColors(const GLArrayRecord* colors, bool emissive);
// After a coloured draw: the colour material off, and the colour array too
// when `disableArray`.
void RestoreColors(bool hadColors, bool disableArray);
// Each texture unit reads the set the device maps it to, from `sets`
// (`setCount` entries, null for a missing set); other units get no array.
void BindTexCoords(Device::Body* device, const GLArrayRecord* const* sets, uint32_t setCount);
void DisableTexCoords(Device::Body* device);
void DisableNormals();
void BindNormalArray(const GLArrayRecord& normals);
// Null disables the normal array and sets the current normal to zero.
inline void BindNormals(const GLArrayRecord* normals)
{
    if (normals)
        BindNormalArray(*normals);
    else
        DisableNormals();
}
void BindPositions(const GLArrayRecord& positions);

// Draws `count` 16-bit indices, every one of which the caller has checked to
// lie below `vertexCount`, with that range: OpenGL then need not scan the
// indices of client memory for it before it reads the vertices.
inline void DrawIndices(GLenum mode, uint32_t count, uint32_t vertexCount, const void* indices)
{
    glDrawRangeElements(mode, 0, vertexCount - 1, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, indices);
}

// The frame's draws trust the device's shadow from here (all unknown, so
// the first draw sends everything)...
void BeginFrameDraws(Device::Body& device);
// ...until here, where what the frame owes is sent, so that the states are
// what every draw outside a frame leaves.
void EndFrameDraws(Device::Body& device);
// Sends what the frame owes and forgets the shadow, which stays trusted:
// for a context made current again.
void ForgetDrawStates(Device::Body& device);
// Sends a colour-material restore still owed: the material calls skip the
// properties the colour material tracks.
void SettleColors(Device::Body& device);

// While it lives, OpenGL code that does not keep the shadow (draw objects of
// other kinds, display-list recording) sees the states the frame owes and
// draws as it would outside a frame; the shadow forgets what it did.
class UntrustedDraws {
public:
    explicit UntrustedDraws(Device::Body* device);
    UntrustedDraws(const UntrustedDraws&) = delete;
    UntrustedDraws& operator=(const UntrustedDraws&) = delete;
    ~UntrustedDraws();

private:
    DrawShadow* m_suspended = nullptr;
};

} // namespace orvo_api::gl_draw
