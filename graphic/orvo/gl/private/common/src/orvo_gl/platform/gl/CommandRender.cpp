/*
 * Carries out render commands that need more than a plain draw: passes with their own target, a
 * clear, or a full-target quad. A command's execution goes to the settled replay, and the
 * special-pass routine here switches target, viewport and scissor as needed, clears, draws, and
 * puts back what it changed. Every draw it makes passes through one helper that separates
 * vertex-array objects, which keep the device's draw shadow, from those that do not. The remaining
 * code derives a command's blend switch and packed clear colour from its settings.
 */
#include <orvo_gl/DeviceBody.h>
#include <orvo_gl/Lights.h>
#include <orvo_gl/PostProcess.h>
#include <orvo_gl/platform/gl/ClientArrays.h>
#include <orvo_gl/platform/gl/SettledReplay.h>
#include <orvo_gl/platform/gl/TextureUnit.h>

#include <orvo/Device.h>
#include <orvo/Texture.h>
#include <orvo_api/Commands.h>
#include <orvo_api/Primitives.h>

#include <epoxy/gl.h>

namespace orvo_api {

namespace {

// Clears the current target to the pass's colour (and its depth), keeping the
// device's clear colour for the frame's own clears.
void ClearPassTarget(Device* device, uint32_t argb)
{
    GLfloat saved[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, saved);
    // The colour is packed as alpha, red, green, blue from the top byte down, while OpenGL takes
    // red first: 0x80FF0000 gives red 1, green 0, blue 0 and alpha 128/255, about 0.5.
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
    // Must live across the render call: its constructor sends the owed states and suspends the
    // shadow, and its destructor marks the emptied shadow trusted again.
    const gl_draw::UntrustedDraws untrusted(&body);
    primitive->Render(firstInRun, lastInRun);
}

// Draws `primitive` with the run's two flags, in a special pass.
void Draw(Device::Body& body, orvo::PrimitiveInterface* primitive, bool firstInRun, bool lastInRun)
{
    // A command without a primitive draws nothing, but a clear it asked for has already been done
    // by then.
    if (!primitive)
        return;
    settled::NoteWindowDraw(body);
    settled::DrawNotSettled(body, *primitive, firstInRun, lastInRun);
}

} // namespace

[[gnu::noinline, gnu::cold]] void settled::DrawSpecialPass(Device* device, const CommandRender& command)
{
    Device::Body& body = device->GetBody();
    if (command.GetRenderTarget()) {
        // Targets, viewport and scissor are read before the switch, because they are what the end
        // of this branch restores.
        orvo::Texture* colorTarget = body.colorTarget;
        orvo::Texture* depthTarget = body.depthTarget;
        GLint viewport[4] = {0, 0, 0, 0};
        GLint scissor[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissor);
        // Only the colour target is replaced; the depth target stays the one in use. The switch
        // has to come before the clear, which takes its targets from the device body.
        device->SetRenderTarget(command.GetRenderTarget(), depthTarget);
        if (command.IsQuad()) {
            uint16_t width = 0;
            uint16_t height = 0;
            uint16_t depth = 0;
            command.GetRenderTarget()->GetTextureDimensions(width, height, depth, 0);
            glViewport(0, 0, width, height);
            glScissor(0, 0, width, height);
        } else {
            // Anything but a quad keeps the area that was set before the switch, so it is sent
            // again for the new target.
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
            // A size of 0 is taken as 1, which keeps the divisions below finite.
            const float w = width ? static_cast<float>(width) : 1.0f;
            const float h = height ? static_cast<float>(height) : 1.0f;
            // Maps texture coordinates from 0 to 1 onto the viewport's share of the render target.
            // With factors of 1, a 640 by 480 target and a 320 by 240 viewport at (320, 0), sx and
            // sy are 0.5, tx is 0.5 and ty is 0, so s runs from 0.5 to 1.
            const float sx = fx * static_cast<float>(viewport[2]) / w;
            const float sy = fy * static_cast<float>(viewport[3]) / h;
            const float tx = fx * static_cast<float>(viewport[0]) / w;
            const float ty = fy * static_cast<float>(viewport[1]) / h;
            // A viewport covering the whole target at factor 1 gives exactly the identity, and the
            // matrix work is skipped.
            if (sx == 1.0f && sy == 1.0f && tx == 0.0f && ty == 0.0f) {
                Draw(body, command.GetPrimitive(), command.IsFirstInRun(), command.IsLastInRun());
            } else {
                // Each texture unit has its own texture matrix, so unit 0 is selected before the
                // push.
                gl_draw::SelectTextureUnit(body, 0);
                glMatrixMode(GL_TEXTURE);
                glPushMatrix();
                // OpenGL reads the array column by column: the last four entries are the
                // translation, giving s * sx + tx and t * sy + ty.
                const GLfloat matrix[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, tx, ty, 0, 1};
                glLoadMatrixf(matrix);
                Draw(body, command.GetPrimitive(), command.IsFirstInRun(), command.IsLastInRun());
                glPopMatrix();
                // Other matrix code, such as the light positioning, pushes and loads without
                // choosing a mode, so model-view has to be current again.
                glMatrixMode(GL_MODELVIEW);
            }
        }
    }
}

// The vertex-array draw objects keep the device's draw shadow; any other draw
// object calls OpenGL in its own way, so it sees the states the frame owes
// and the shadow forgets.
[[gnu::noinline]] void settled::DrawNotSettled(Device::Body& body, orvo::PrimitiveInterface& primitive,
                                              bool firstInRun, bool lastInRun)
{
    if (primitive.IsVertexArrayDraw()) [[likely]] {
        primitive.Render(firstInRun, lastInRun);
        return;
    }
    DrawUntrusted(body, &primitive, firstInRun, lastInRun);
}

CommandRender* CommandRender::Create()
{
    return new CommandRender;
}

[[gnu::hot]] void CommandRender::Execute(Device* device)
{
    settled::RenderCommand(device, *this);
}

orvo::CommandImp* CommandRender::Clone(orvo::EnumCloneType) const
{
    return new CommandRender(*this);
}

void CommandRender::UpdateBlendEnable()
{
    const GLenum op = settled::BlendOperation(m_op);
    // Source times one, plus or minus destination times zero, is just the source, so blending can
    // stay off. Reverse subtract would negate the source, and minimum and maximum ignore the
    // factors, so those keep it on.
    m_blending = !(settled::BlendArgument(m_src) == GL_ONE && settled::BlendArgument(m_dst) == GL_ZERO &&
                   (op == GL_FUNC_ADD || op == GL_FUNC_SUBTRACT));
}

void CommandRender::SetClearColor(float red, float green, float blue, float alpha)
{
    // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, so alpha 1, red 0.5, green 0
    // and blue 0 pack to 0xFF800000.
    auto channel = [](float value) { return static_cast<uint32_t>(ClampColorChannel(value) * 255.0f + 0.5f); };
    m_clearColor = channel(alpha) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
    m_clears = true;
}

} // namespace orvo_api
