#include <orvo_gl/DeviceBody.h>

#include <orvo_gl/Capabilities.h>
#include <orvo_gl/PBuffer.h>
#include <orvo_gl/StateEntries.h>
#include <orvo_gl/TextureBody.h>
#include <orvo_gl/TransformState.h>
#include <orvo_gl/platform/gl/ClientArrays.h>

#include <orvo/Configuration.h>
#include <orvo/Texture.h>

#include <base/Exception.h>

#include <epoxy/gl.h>

#include <string>

namespace orvo_api {

namespace {

constexpr uint32_t kColorBuffer = 1;
constexpr uint32_t kDepthBuffer = 2;
constexpr uint32_t kStencilBuffer = 4;

// Nothing is known of the window's depth and stencil any longer.
void ForgetWindowClears(Device::Body& body)
{
    body.windowDepthCleared = false;
    body.windowStencilCleared = false;
}

// A device left the context of another current: every later call of this
// one goes to its own context again.
void MakeOwnContextCurrent(const Device::Body& body)
{
    orvo_gl::MakeContextCurrent(body.window, body.context);
}

// The OpenGL state every later operation relies on.
void SetDefaultStates(Device::Body& body)
{
    using Body = Device::Body;
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glMatrixMode(GL_MODELVIEW);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_ALPHA_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glShadeModel(GL_SMOOTH);
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    body.textureUnitCount = units < 0 ? 0 : (units > static_cast<GLint>(Body::kUnitCount) ? Body::kUnitCount : units);
    glEnable(GL_SCISSOR_TEST);
    glPixelStorei(GL_PACK_SWAP_BYTES, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With client storage, uploads keep reading the textures' own copies.
    if (GetGLCapabilities().Has(APPLE_client_storage))
        glPixelStorei(GL_UNPACK_CLIENT_STORAGE_APPLE, 1);
    glColorMaterial(GL_FRONT_AND_BACK, GL_EMISSION);
    glDisable(GL_COLOR_MATERIAL);
    for (uint32_t unit = 0; unit < Body::kUnitCount; ++unit)
        body.SetCoordinateSet(unit, unit);
    body.lastTextureUnit = 0;
    glEnable(GL_NORMALIZE);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
    glClearDepth(1.0);
    glStencilMask(0xFFFFFFFFu);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    static const GLfloat kPlaneS[] = {1.0f, 0.0f, 0.0f, 0.0f};
    static const GLfloat kPlaneT[] = {0.0f, 1.0f, 0.0f, 0.0f};
    static const GLfloat kPlaneR[] = {0.0f, 0.0f, 1.0f, 0.0f};
    static const GLfloat kPlaneQ[] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int32_t unit = 0; unit < body.textureUnitCount; ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glTexGenfv(GL_S, GL_EYE_PLANE, kPlaneS);
        glTexGenfv(GL_T, GL_EYE_PLANE, kPlaneT);
        glTexGenfv(GL_R, GL_EYE_PLANE, kPlaneR);
        glTexGenfv(GL_Q, GL_EYE_PLANE, kPlaneQ);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    }
    glActiveTexture(GL_TEXTURE0);
    // A new context: unit 0 active, every unit's environment, texture
    // generation, enabled target, binding and matrix at GL's defaults. What
    // the caches held was the old context's, so they know nothing now and
    // learn each unit's state again as the commands set it.
    body.activeTextureUnit = 0;
    for (Body::TextureUnitCache& unit : body.textureUnits)
        unit = Body::TextureUnitCache{};
    body.enabledUnitLimit = 0;
    body.identityTextureMatrices = 0;
    body.shadow = DrawShadow{};
    ForgetWindowClears(body);
}

// Waits until the batch of drawing before the last has been drawn, then
// fences the one just ended: by a swap, or by a change of render target,
// each of which ends the driver's batch of work (a software rasteriser's
// binned scene). A swap into a surface nobody shows (SDL's offscreen driver,
// an EGL pbuffer) returns at once, and a software rasteriser then queues
// frame after frame, each with its commands and the vertex and texture data
// they hold: hundreds of megabytes within seconds. Within a frame, a batch
// begun while every one the rasteriser has is still queued makes it one
// more, which it keeps for good with its memory: a frame of passes (a
// node's water, its depth of field, the after effects) queued one a pass
// faster than they were drawn, 5 MB over the demo's walk on four cores. One
// batch drawing while the next is built keeps the rasteriser as busy.
void PaceBatches(Device::Body& body)
{
    if (!body.hasFences)
        return;
    if (body.batchFence) {
        const auto fence = static_cast<GLsync>(body.batchFence);
        // A lost context answers at once; a stuck one is not waited for
        // forever.
        constexpr GLuint64 kMostNanoseconds = 5'000'000'000;
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kMostNanoseconds);
        glDeleteSync(fence);
    }
    body.batchFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Deletes the batches' fence, in the device's own context.
void DeleteBatchFence(Device::Body& body)
{
    if (!body.batchFence)
        return;
    MakeOwnContextCurrent(body);
    glDeleteSync(static_cast<GLsync>(body.batchFence));
    body.batchFence = nullptr;
}

} // namespace

Device::Device(orvo::Device* owner) : m_owner(owner), m_body(new Body)
{
    if (!m_body)
        throw oxa::MemoryException();
}

Device::~Device()
{
    ClearStateEntries();
    DeleteBatchFence(*m_body);
    if (ms_currentDevice == this)
        ms_currentDevice = nullptr;
    orvo_gl::DestroyGLContext(m_body->context);
    delete m_body;
}

void Device::CreateDevice(void* window, uint32_t width, uint32_t height, uint32_t, uint32_t, bool)
{
    Body& body = *m_body;
    if (!window)
        throw oxa::Exception("The OpenGL device needs a window to draw into.");
    orvo_gl::ContextHandle context = orvo_gl::CreateGLContext(window);
    if (!context) {
        const std::string message =
            std::string("No OpenGL context could be made for the window: ") + orvo_gl::GetWindowSystemError();
        throw oxa::Exception(message.c_str());
    }
    DeleteBatchFence(body);
    orvo_gl::DestroyGLContext(body.context); // a device made twice keeps one context
    body.window = window;
    body.context = context;
    body.backBufferWidth = width;
    body.backBufferHeight = height;
    body.colorTarget = body.depthTarget = nullptr;
    body.currentTarget = nullptr;
    ms_currentDevice = this;
    MakeOwnContextCurrent(body);
    body.windowHasDepth = true;
    body.windowHasStencil = true;

    ClearStateEntries();
    CreateStateEntries(this, m_stateCache);
    SetDefaultStates(body);
    body.hasFences = epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_ARB_sync");
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    const bool vsync = configuration ? configuration->general.swap_on_vsync : true;
    orvo_gl::SetSwapInterval(vsync ? 1 : 0); // some platforms refuse: no error
}

void Device::MakeCurrent()
{
    ms_currentDevice = this;
    MakeOwnContextCurrent(*m_body);
    // Another device may have drawn on this thread meanwhile.
    gl_draw::ForgetDrawStates(*m_body);
    ForgetWindowClears(*m_body);
}

void Device::SetClearColor(float red, float green, float blue, float alpha)
{
    glClearColor(red, green, blue, alpha);
}

void Device::SetClearDepth(float depth)
{
    glClearDepth(static_cast<GLdouble>(depth));
    m_body->windowDepthCleared = false;
}

void Device::SetClearStencil(uint32_t stencil)
{
    glClearStencil(static_cast<GLint>(stencil));
    m_body->windowStencilCleared = false;
}

// Clears the whole target whatever the camera's scissor box, with every
// channel and depth writable for the clear alone.
void Device::Clear(uint32_t flags, orvo::Texture*, orvo::Texture* depthTarget)
{
    Body& body = *m_body;
    bool hasDepth = body.windowHasDepth;
    bool hasStencil = body.windowHasStencil;
    if (depthTarget) {
        const gfx_tools::PixelFormat* format = gfx_tools::PixelFormat::GetPixelFormat(depthTarget->GetPixelFormat());
        hasDepth = format && format->HasDepth();
        hasStencil = format && format->HasStencil();
    }
    if (!hasDepth)
        flags &= ~kDepthBuffer;
    if (!hasStencil)
        flags &= ~kStencilBuffer;
    if (!body.currentTarget && !depthTarget) {
        const uint32_t asked = flags;
        if (body.windowDepthCleared)
            flags &= ~kDepthBuffer;
        if (body.windowStencilCleared)
            flags &= ~kStencilBuffer;
        // Within a frame the window keeps what is cleared now until a draw
        // into it may write over it.
        if (body.shadow.trusted) {
            body.windowDepthCleared = body.windowDepthCleared || (flags & kDepthBuffer) != 0;
            body.windowStencilCleared = body.windowStencilCleared || (flags & kStencilBuffer) != 0;
        }
        if (asked && !flags)
            return;
    }

    const bool (&mask)[4] = body.colorWriteMask;
    const bool colorMasked = !(mask[0] && mask[1] && mask[2] && mask[3]);
    GLbitfield bits = 0;
    if (flags & kColorBuffer) {
        if (colorMasked)
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kDepthBuffer) {
        if (!body.depthWriteMask)
            glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & kStencilBuffer)
        bits |= GL_STENCIL_BUFFER_BIT; // the stencil write mask stays all ones

    glDisable(GL_SCISSOR_TEST);
    glClear(bits);
    glEnable(GL_SCISSOR_TEST);

    if ((flags & kColorBuffer) && colorMasked)
        glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if ((flags & kDepthBuffer) && !body.depthWriteMask)
        glDepthMask(GL_FALSE);
}

void Device::GetRenderTargetSize(uint32_t& width, uint32_t& height)
{
    const Body& body = *m_body;
    if (body.colorTarget) {
        uint16_t w = 0;
        uint16_t h = 0;
        uint16_t d = 0;
        body.colorTarget->GetTextureDimensions(w, h, d, 0);
        width = w;
        height = h;
        return;
    }
    width = body.backBufferWidth;
    height = body.backBufferHeight;
}

// Drawing goes into a texture's off-screen surface, made the first time the
// texture is a target, or back into the window. A surface that cannot be
// made raises oxa::Exception and keeps the current target.
void Device::SetRenderTarget(orvo::Texture* colorTarget, orvo::Texture* depthTarget)
{
    Body& body = *m_body;
    if (colorTarget == body.colorTarget)
        return;
    glFlush();
    PaceBatches(body);
    TransformState& transform = *TransformState::GetSingletonInstance();

    if (colorTarget) {
        Texture* implementation = colorTarget->GetImpTexture();
        if (!implementation)
            throw oxa::Exception("The render target has no texture to draw into.");
        Texture::Body& texture = implementation->GetBody();
        if (!texture.offscreen) {
            oxa::RefPtr<PBuffer> surface = new PBuffer;
            if (!surface)
                throw oxa::MemoryException();
            if (!surface->Create(texture.width, texture.height, texture.target)) {
                const std::string message = "No off-screen surface of " + std::to_string(texture.width) + " x " +
                                            std::to_string(texture.height) +
                                            " pixels could be made; the render target is unchanged.";
                throw oxa::Exception(message.c_str());
            }
            texture.offscreen = surface;
        }
        PBuffer& surface = *texture.offscreen;
        if (surface.IsBoundAsTexture())
            surface.ReleaseTexture();
        surface.MakeCurrent();
        glScissor(0, 0, texture.width, texture.height);
        if (!surface.IsUpright()) {
            transform.m_projectionDirty = !transform.m_flipY;
            transform.m_flipY = true;
        }
        body.currentTarget = &surface;
    } else {
        if (PBuffer* surface = body.currentTarget) {
            if (!surface->IsUpright()) {
                transform.m_projectionDirty = transform.m_flipY;
                transform.m_flipY = false;
            }
            surface->RestoreDrawable();
            body.currentTarget = nullptr;
            ms_currentDevice = this;
            MakeOwnContextCurrent(body);
        }
        const auto width = static_cast<GLsizei>(body.backBufferWidth);
        const auto height = static_cast<GLsizei>(body.backBufferHeight);
        glViewport(0, 0, width, height);
        glScissor(0, 0, width, height);
    }
    body.colorTarget = colorTarget;
    body.depthTarget = depthTarget;
}

void Device::BeginRendering()
{
    m_stateCache.ReleaseHeld();
    gl_draw::BeginFrameDraws(*m_body);
    ForgetWindowClears(*m_body);
}

void Device::EndRendering()
{
    // The states the frame's last run of draws kept pushed are popped.
    m_stateCache.ReleaseHeld();
    gl_draw::EndFrameDraws(*m_body);
    ForgetWindowClears(*m_body);
}

bool Device::SwapBuffers()
{
    ForgetWindowClears(*m_body);
    orvo_gl::SwapWindow(m_body->window);
    PaceBatches(*m_body);
    return true;
}

void Device::ResetDevice(uint32_t width, uint32_t height)
{
    // The drawable follows the window by itself.
    m_body->backBufferWidth = width;
    m_body->backBufferHeight = height;
}

void Device::SetFullScreen(bool, uint32_t, uint32_t, void* window)
{
    Body& body = *m_body;
    if (!window)
        return;
    glFlush();
    body.window = window;
    if (ms_currentDevice == this)
        MakeOwnContextCurrent(body);
    orvo_gl::GetDrawableSize(window, body.backBufferWidth, body.backBufferHeight);
}

void Device::SetGamma(float, float, float, float*)
{
    // The gamma ramp belongs to the window system's display, set by the shell.
}

void Device::GetScreenBitsPerPixel(uint32_t&, uint32_t&, uint32_t&) {}

void Device::ClearStateEntries()
{
    m_stateCache.ClearEntries();
}

orvo::Texture* Device::CreateBackBufferTexture(gfx_tools::EnumPixelFormat format, uint32_t width, uint32_t height,
                                               bool withAlpha)
{
    return orvo::Texture::Create(format, static_cast<uint16_t>(width), static_cast<uint16_t>(height), 1, 1,
                                 withAlpha ? 0u : 3u, nullptr);
}

} // namespace orvo_api
