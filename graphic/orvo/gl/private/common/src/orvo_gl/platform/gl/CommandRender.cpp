#include <orvo_gl/DeviceBody.h>
#include <orvo_gl/Lights.h>
#include <orvo_gl/PostProcess.h>
#include <orvo_gl/platform/gl/ClientArrays.h>
#include <orvo_gl/platform/gl/TextureUnit.h>

#include <orvo/Device.h>
#include <orvo/Texture.h>
#include <orvo_api/Commands.h>
#include <orvo_api/Primitives.h>

#include <epoxy/gl.h>

namespace orvo_api {

namespace {

GLenum ConvertOutputBlendArg(orvo::_OUTPUTBLENDARG argument)
{
    switch (argument) {
    case orvo::OUTPUTBLENDARG_ZERO: return GL_ZERO;
    case orvo::OUTPUTBLENDARG_ONE: return GL_ONE;
    case orvo::OUTPUTBLENDARG_SRCCOLOR: return GL_SRC_COLOR;
    case orvo::OUTPUTBLENDARG_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case orvo::OUTPUTBLENDARG_SRCALPHA: return GL_SRC_ALPHA;
    case orvo::OUTPUTBLENDARG_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case orvo::OUTPUTBLENDARG_DESTALPHA: return GL_DST_ALPHA;
    case orvo::OUTPUTBLENDARG_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case orvo::OUTPUTBLENDARG_DESTCOLOR: return GL_DST_COLOR;
    case orvo::OUTPUTBLENDARG_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case orvo::OUTPUTBLENDARG_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_SRC_COLOR;
    }
}

GLenum ConvertOutputBlendOp(orvo::_OUTPUTBLENDOP op)
{
    switch (op) {
    case orvo::OUTPUTBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case orvo::OUTPUTBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case orvo::OUTPUTBLENDOP_MIN: return GL_MIN;
    case orvo::OUTPUTBLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// Clears the current target to the pass's colour (and its depth), keeping the
// device's clear colour for the frame's own clears.
void ClearPassTarget(Device* device, uint32_t argb)
{
    GLfloat saved[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, saved);
    auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
    glClearColor(channel(16), channel(8), channel(0), channel(24));
    const Device::Body& body = device->GetBody();
    device->Clear(1 | 2, body.colorTarget, body.depthTarget);
    glClearColor(saved[0], saved[1], saved[2], saved[3]);
}

// A draw object of another kind calls OpenGL in its own way: it sees the
// states the frame owes, and the shadow forgets what it did.
[[gnu::noinline, gnu::cold]] void DrawUntrusted(Device::Body& body, orvo::PrimitiveInterface* primitive,
                                                bool firstInRun, bool lastInRun)
{
    const gl_draw::UntrustedDraws untrusted(&body);
    primitive->Render(firstInRun, lastInRun);
}

// Draws `primitive` with the run's two flags. The vertex-array draw objects
// keep the device's draw shadow; any other draw object calls OpenGL in its
// own way, so it sees the states the frame owes and the shadow forgets.
[[gnu::hot]] void Draw(Device::Body& body, orvo::PrimitiveInterface* primitive, bool firstInRun, bool lastInRun)
{
    if (!primitive)
        return;
    // A draw into the window may write its depth, and its stencil while the
    // stencil test is on.
    if (!body.currentTarget) {
        body.windowDepthCleared = body.windowDepthCleared && !body.depthWriteMask;
        body.windowStencilCleared = body.windowStencilCleared && !body.stencilTest;
    }
    if (primitive->IsVertexArrayDraw()) [[likely]] {
        primitive->Render(firstInRun, lastInRun);
        return;
    }
    DrawUntrusted(body, primitive, firstInRun, lastInRun);
}

// The draw of a pass into a texture, of a clearing pass or of the
// full-screen quad, with the viewport each takes.
[[gnu::noinline, gnu::cold]] void DrawSpecialPass(Device* device, const CommandRender& command)
{
    Device::Body& body = device->GetBody();
    if (command.GetRenderTarget()) {
        orvo::Texture* colorTarget = body.colorTarget;
        orvo::Texture* depthTarget = body.depthTarget;
        GLint viewport[4] = {0, 0, 0, 0};
        GLint scissor[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissor);
        device->SetRenderTarget(command.GetRenderTarget(), depthTarget);
        if (command.IsQuad()) {
            uint16_t width = 0;
            uint16_t height = 0;
            uint16_t depth = 0;
            command.GetRenderTarget()->GetTextureDimensions(width, height, depth, 0);
            glViewport(0, 0, width, height);
            glScissor(0, 0, width, height);
        } else {
            glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
            glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
        }
        // A pooled target keeps the pixels of its last user until cleared.
        if (command.IsClearing())
            ClearPassTarget(device, command.GetClearColor());
        Draw(body, command.GetPrimitive(), command.IsFirstInRun(), command.IsLastInRun());
        device->SetRenderTarget(colorTarget, depthTarget);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    } else {
        if (command.IsClearing())
            ClearPassTarget(device, command.GetClearColor());
        if (!command.IsQuad()) {
            Draw(body, command.GetPrimitive(), command.IsFirstInRun(), command.IsLastInRun());
        } else {
            GLint viewport[4] = {0, 0, 0, 0};
            glGetIntegerv(GL_VIEWPORT, viewport);
            float fx = 1.0f;
            float fy = 1.0f;
            uint32_t width = 1;
            uint32_t height = 1;
            if (orvo::Device* core = orvo::Device::GetCurrentDevice()) {
                core->GetRenderTargetScaleFactor(fx, fy);
                core->GetRenderTargetSize(width, height);
            }
            const float w = width ? static_cast<float>(width) : 1.0f;
            const float h = height ? static_cast<float>(height) : 1.0f;
            const float sx = fx * static_cast<float>(viewport[2]) / w;
            const float sy = fy * static_cast<float>(viewport[3]) / h;
            const float tx = fx * static_cast<float>(viewport[0]) / w;
            const float ty = fy * static_cast<float>(viewport[1]) / h;
            if (sx == 1.0f && sy == 1.0f && tx == 0.0f && ty == 0.0f) {
                Draw(body, command.GetPrimitive(), command.IsFirstInRun(), command.IsLastInRun());
            } else {
                gl_draw::SelectTextureUnit(body, 0);
                glMatrixMode(GL_TEXTURE);
                glPushMatrix();
                const GLfloat matrix[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, tx, ty, 0, 1};
                glLoadMatrixf(matrix);
                Draw(body, command.GetPrimitive(), command.IsFirstInRun(), command.IsLastInRun());
                glPopMatrix();
                glMatrixMode(GL_MODELVIEW);
            }
        }
    }
}

} // namespace

CommandRender* CommandRender::Create()
{
    return new CommandRender;
}

[[gnu::hot]] void CommandRender::Execute(Device* device)
{
    orvo_gl::FlushLights();
    Device::Body& body = device->GetBody();
    if (m_blending) {
        glEnable(GL_BLEND);
        const GLenum source = ConvertOutputBlendArg(m_src);
        const GLenum destination = ConvertOutputBlendArg(m_dst);
        if (source != body.blendSource || destination != body.blendDestination) [[unlikely]] {
            body.blendSource = source;
            body.blendDestination = destination;
            glBlendFunc(source, destination);
        }
        // Within a frame the equation is sent when it changes: each call
        // costs OpenGL its dispatch and checks on every task.
        const GLenum equation = ConvertOutputBlendOp(m_op);
        DrawShadow& shadow = body.shadow;
        if (!shadow.trusted || shadow.blendEquation != equation) [[unlikely]] {
            glBlendEquation(equation);
            if (shadow.trusted)
                shadow.blendEquation = equation;
        }
    } else {
        glDisable(GL_BLEND);
    }
    device->GetStateCache().ApplyPending(device);

    // A pass into a texture, a clearing pass and the full-screen quad are
    // the rare draws: the common one keeps no code of theirs on its path.
    if (m_renderTarget || m_clears || m_quad) [[unlikely]]
        DrawSpecialPass(device, *this);
    else
        Draw(body, m_primitive.Get(), m_firstInRun, m_lastInRun);
    // A post-process program shades only the pass that enabled it.
    orvo_gl::DisableFragmentProgram();
}

orvo::CommandImp* CommandRender::Clone(orvo::EnumCloneType) const
{
    return new CommandRender(*this);
}

void CommandRender::UpdateBlendEnable()
{
    const GLenum op = ConvertOutputBlendOp(m_op);
    m_blending = !(ConvertOutputBlendArg(m_src) == GL_ONE && ConvertOutputBlendArg(m_dst) == GL_ZERO &&
                   (op == GL_FUNC_ADD || op == GL_FUNC_SUBTRACT));
}

void CommandRender::SetClearColor(float red, float green, float blue, float alpha)
{
    auto channel = [](float value) { return static_cast<uint32_t>(ClampColorChannel(value) * 255.0f + 0.5f); };
    m_clearColor = channel(alpha) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
    m_clears = true;
}

} // namespace orvo_api
