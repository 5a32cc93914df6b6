/*
 * Keeps an off-screen surface as a framebuffer object with a colour texture and one depth-stencil
 * renderbuffer. Create builds them under the current context and records its serial, which Destroy
 * checks before deleting anything. MakeCurrent sends drawing into the surface and RestoreDrawable
 * sends it back to framebuffer 0; BindTexture then lets the colour be sampled.
 */
#include <orvo_gl/PBuffer.h>

#include <orvo_gl/platform/sdl/WindowSystem.h>

#include <epoxy/gl.h>

namespace orvo_api {

namespace {

// More than OpenGL keeps at once (one flag per kind of error): a lost
// context answers an error to every query, for good.
constexpr uint32_t kMostPendingErrors = 32;

GLenum BindingOf(GLenum target)
{
    return target == GL_TEXTURE_RECTANGLE ? GL_TEXTURE_BINDING_RECTANGLE : GL_TEXTURE_BINDING_2D;
}

} // namespace

PBuffer::~PBuffer()
{
    Destroy();
}

bool PBuffer::Create(uint32_t width, uint32_t height, uint32_t textureTarget)
{
    // Must come before the serial is overwritten: Destroy compares the old serial with the current
    // context to decide whether the old names may be deleted.
    Destroy();
    m_contextSerial = orvo_gl::GetCurrentContextSerial();
    if (m_contextSerial == 0 || width == 0 || height == 0)
        return false;
    m_width = width;
    m_height = height;
    m_textureTarget = textureTarget;

    GLint previousTexture = 0;
    GLint previousFramebuffer = 0;
    glGetIntegerv(BindingOf(textureTarget), &previousTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    // Errors left by earlier calls would read as this surface's failure.
    for (uint32_t taken = 0; taken < kMostPendingErrors && glGetError() != GL_NO_ERROR; ++taken) {
    }

    glGenTextures(1, &m_colorTexture);
    glBindTexture(textureTarget, m_colorTexture);
    glTexParameteri(textureTarget, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(textureTarget, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The null pointer allocates storage without filling it, so the contents are undefined until
    // something is drawn or cleared.
    glTexImage2D(textureTarget, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &m_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, textureTarget, m_colorTexture, 0);
    // The packed format holds both depth and stencil, so one renderbuffer serves both attachments.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    // The error is read as well because a failed allocation is reported there.
    const bool complete =
        glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glBindTexture(textureTarget, static_cast<GLuint>(previousTexture));
    if (!complete)
        Destroy();
    return complete;
}

void PBuffer::Destroy()
{
    // Names are plain numbers that another context may use for its own objects, so a mismatch must
    // not reach the deletes.
    if (m_contextSerial != 0 && m_contextSerial == orvo_gl::GetCurrentContextSerial()) {
        if (m_framebuffer)
            glDeleteFramebuffers(1, &m_framebuffer);
        if (m_depthStencil)
            glDeleteRenderbuffers(1, &m_depthStencil);
        if (m_colorTexture)
            glDeleteTextures(1, &m_colorTexture);
    }
    // Under another context (or none) the names died with their own.
    m_framebuffer = m_depthStencil = m_colorTexture = 0;
    m_contextSerial = 0;
}

void PBuffer::BindTexture()
{
    m_boundAsTexture = true;
    if (m_colorTexture)
        glBindTexture(m_textureTarget, m_colorTexture);
}

void PBuffer::ReleaseTexture()
{
    // Only the flag changes; OpenGL keeps the texture bound until another one replaces it.
    m_boundAsTexture = false;
}

void PBuffer::MakeCurrent()
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

void PBuffer::RestoreDrawable()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace orvo_api
