#include <orvo_gl/platform/gl/ClientArrays.h>

#include <epoxy/gl.h>

namespace orvo_api::gl_draw {

Device::Body* CurrentDevice()
{
    Device* device = Device::GetCurrentDevice();
    return device ? &device->GetBody() : nullptr;
}

void BindColors(const GLArrayRecord* colors, bool emissive)
{
    if (!colors) {
        glDisableClientState(GL_COLOR_ARRAY);
        return;
    }
    glColorMaterial(GL_FRONT_AND_BACK, emissive ? GL_EMISSION : GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(colors->components, colors->type, colors->stride, colors->address);
}

void RestoreColors(bool hadColors, bool disableArray)
{
    if (!hadColors)
        return;
    glDisable(GL_COLOR_MATERIAL);
    if (disableArray)
        glDisableClientState(GL_COLOR_ARRAY);
}

void BindTexCoords(const Device::Body* device, const GLArrayRecord* const* sets, uint32_t setCount)
{
    const int32_t units = device ? device->textureUnitCount : 0;
    for (int32_t unit = 0; unit < units; ++unit) {
        glClientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        const uint32_t set = device->textureCoordinateSet[unit];
        const GLArrayRecord* record = set < setCount ? sets[set] : nullptr;
        if (record) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(record->components, record->type, record->stride, record->address);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
}

void DisableTexCoords(const Device::Body* device)
{
    BindTexCoords(device, nullptr, 0);
}

void DisableNormals()
{
    glDisableClientState(GL_NORMAL_ARRAY);
    glNormal3f(0.0f, 0.0f, 0.0f);
}

void BindNormals(const GLArrayRecord* normals)
{
    if (!normals) {
        DisableNormals();
        return;
    }
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(normals->type, normals->stride, normals->address);
}

void BindPositions(const GLArrayRecord& positions)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(positions.components, positions.type, positions.stride, positions.address);
}

} // namespace orvo_api::gl_draw
