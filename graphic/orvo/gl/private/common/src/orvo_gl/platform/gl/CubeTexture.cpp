/*
 * Keeps the six faces of a cube texture in processor memory and uploads them to an OpenGL cube
 * map. ModifyBegin allocates the faces, GetFaceAddress hands out pointers to write through, and
 * ModifyEnd sends all the faces again, whichever were written. The OpenGL name counts only under
 * the context whose serial was stored with it.
 */
#include <orvo_gl/CubeTextureGL.h>

#include <orvo_gl/FormatTable.h>
#include <orvo_gl/TextureBody.h>
#include <orvo_gl/platform/gl/ClientArrays.h>
#include <orvo_gl/platform/gl/TextureUnit.h>
#include <orvo_gl/platform/sdl/WindowSystem.h>

#include <epoxy/gl.h>

namespace orvo_gl {

CubeTextureGL::CubeTextureGL(gfx_tools::EnumPixelFormat format, uint16_t size)
    : CubeTexture(orvo_api::Texture::GetPixelFormatInfo(format), size)
{
    const uint8_t bits = orvo::Texture::ComputeBitsPerPixel(GetPixelFormat());
    // Bytes in a row: a side of 256 at 32 bits a pixel gives 1024.
    m_pitch = static_cast<uint32_t>(size) * bits / 8;
    m_faceSize = orvo_api::ComputeLevelSize(GetPixelFormat(), size, size, 1, bits);
}

CubeTextureGL::~CubeTextureGL()
{
    DeleteObject();
}

void CubeTextureGL::ModifyBegin()
{
    // A face already at full size keeps its pixels, so a later modification can change just part
    // of it.
    for (std::vector<uint8_t>& face : m_faces)
        if (face.size() != m_faceSize)
            face.assign(m_faceSize, uint8_t{0});
}

void CubeTextureGL::GetFaceAddress(uint32_t face, uint32_t level, void*& address, uint32_t& pitch)
{
    // On refusal the caller's address and pitch stay untouched, so set them beforehand.
    if (face >= kFaceCount || level != 0 || m_faces[face].empty())
        return;
    address = m_faces[face].data();
    pitch = m_pitch;
}

void CubeTextureGL::ModifyEnd()
{
    const uint32_t serial = GetCurrentContextSerial();
    // Without a context nothing is uploaded; the faces stay in memory for a later ModifyEnd.
    if (serial == 0)
        return;
    if (m_name != 0 && m_nameContext != serial)
        m_name = 0; // made under a context that is gone
    if (m_name == 0) {
        glGenTextures(1, &m_name);
        m_nameContext = serial;
    }
    orvo_api::gl_draw::BindTexture(orvo_api::gl_draw::CurrentDevice(), GL_TEXTURE_CUBE_MAP, m_name);
    const FormatInfo& info = GetFormatInfo(GetPixelFormat());
    const auto side = static_cast<GLsizei>(GetSize());
    for (uint32_t face = 0; face < kFaceCount; ++face) {
        // The face targets are consecutive, in the order +X, -X, +Y, -Y, +Z, -Z: face 3 is -Y.
        const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
        const uint8_t* pixels = m_faces[face].empty() ? nullptr : m_faces[face].data();
        if (IsCompressedFormat(GetPixelFormat())) {
            if (pixels)
                glCompressedTexImage2D(target, 0, info.internalFormat, side, side, 0,
                                       static_cast<GLsizei>(m_faceSize), pixels);
        } else {
            // Null pixels still allocate the face, with undefined contents.
            glTexImage2D(target, 0, static_cast<GLint>(info.internalFormat), side, side, 0, info.pixelFormat,
                         info.pixelType, pixels);
        }
    }
    // One level: sampling must not ask for mipmaps it does not have.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

void CubeTextureGL::DeleteObject()
{
    // Under another context the same number could name someone else's texture, so it is only
    // dropped.
    if (m_name != 0 && m_nameContext == GetCurrentContextSerial()) {
        glDeleteTextures(1, &m_name);
        orvo_api::gl_draw::ForgetBoundTextures(orvo_api::gl_draw::CurrentDevice());
    }
    m_name = 0;
}

} // namespace orvo_gl

namespace orvo {

CubeTexture* CubeTexture::Create(gfx_tools::EnumPixelFormat format, uint16_t size)
{
    return new orvo_gl::CubeTextureGL(format, size);
}

} // namespace orvo
