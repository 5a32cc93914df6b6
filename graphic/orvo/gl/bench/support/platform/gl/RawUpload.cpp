/*
 * Uploads pixels straight to a texture object that RawTexture owns, and picks the video driver for
 * runs without a display. The choice must come before SDL starts video, and a RawTexture needs a
 * current context throughout its life.
 */
#include "RawUpload.h"

#include <epoxy/gl.h>

#include <SDL.h>

namespace gl_bench {

void ChooseHeadlessVideo()
{
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

RawTexture::RawTexture()
{
    glGenTextures(1, &m_name);
}

RawTexture::~RawTexture()
{
    glDeleteTextures(1, &m_name);
}

void RawTexture::UploadBgra(uint32_t width, uint32_t height, const void* pixels)
{
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, pixels);
}

void RawTexture::UploadDxt1Chain(uint32_t width, uint32_t height, uint32_t levels, const uint8_t* blocks)
{
    glBindTexture(GL_TEXTURE_2D, m_name);
    for (uint32_t level = 0; level < levels; ++level) {
        // DXT1 stores 8 bytes per 4 x 4 block, rounded up: 1024 x 1024 takes 524,288 bytes, and 2
        // x 2 still takes 8.
        const uint32_t size = ((width + 3) / 4) * ((height + 3) / 4) * 8;
        glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_COMPRESSED_RGBA_S3TC_DXT1_EXT,
                               static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                               static_cast<GLsizei>(size), blocks);
        blocks += size;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
}

} // namespace gl_bench
