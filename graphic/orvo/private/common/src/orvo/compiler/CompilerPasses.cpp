/*
 * Records the passes of an effect: shaders are noted by UseShader, described by ApplyShader, and
 * drawn by RenderPass with the task's primitive or by RenderQuad with a full-screen quad. Both
 * drawing methods go through BeginPass, which closes the stages recorded before it and marks where
 * a run of passes of the same kind starts and ends. The render target and a requested clear are
 * kept as state until a pass picks them up. Blend settings act on the latest recorded pass, so
 * they must follow it, and EffectEnd must come last to close the final run.
 */
#include <orvo/CompilerFrontEndVersion1.h>

#include <orvo/Command.h>
#include <orvo/Device.h>
#include <orvo/FrameBuffer.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>
#include <orvo/Shader.h>
#include <orvo/Texture.h>
#include <orvo_api/Commands.h>

#include "CompilerSupport.h"

#include <algorithm>
#include <cassert>

namespace orvo {

// An attempt abandoned while a shader was describing itself leaves its type set; this clears it.
void CompilerFrontEndVersion1::EffectBegin()
{
    m_shaderType = SHADER_TYPE_NONE;
}

// Closes the last run, which no further BeginPass will do. The render command is then forgotten,
// so a blend setting made after this point finds no pass.
void CompilerFrontEndVersion1::EffectEnd()
{
    if (m_currentRenderCommand && m_lastPassKind != 0) {
        m_currentRenderCommand->GetRender()->SetLastInRun(true);
        m_currentRenderCommand = nullptr;
        m_lastPassKind = 0;
    }
}

// Nothing is recorded yet; a second call before ApplyShader simply replaces the pair.
void CompilerFrontEndVersion1::UseShader(VertexShader* vs, PixelShader* ps)
{
    m_pendingVertexShader = vs;
    m_pendingPixelShader = ps;
    m_shadersPending = true;
}

// Works once per UseShader: a repeated call for a later pass returns at once, and that pass goes
// on with the commands already recorded.
void CompilerFrontEndVersion1::ApplyShader(VertexShader* vs, PixelShader* ps)
{
    if (!m_shadersPending)
        return;
    // An effect may leave either half to the fixed pipeline: a missing
    // shader simply describes nothing.
    CommandVertexShader* command = NewCommand<CommandVertexShader>();
    // Set and added before the shaders describe themselves: StageEnd registers each kept stage on
    // this command, and the stage commands must follow it in the list.
    m_currentVertexShaderCommand = command;
    AddCommand(command);
    // The pixel shader goes first, so its stages are already registered when the vertex shader
    // describes itself.
    if (ps) {
        m_shaderType = SHADER_TYPE_PIXEL;
        ps->DefineShader();
    }
    if (vs) {
        m_shaderType = SHADER_TYPE_VERTEX;
        vs->DefineShader();
    }
    m_shaderType = SHADER_TYPE_NONE;
    m_shadersPending = false;
}

// Kind 1 is a pass with the task's primitive, kind 2 a quad, and 0 means no pass yet. For passes
// of kinds 1, 1, 2 the first is marked first in run, the second last in run when the quad begins,
// and the quad first in its own run; EffectEnd marks it last. The caller stores the new kind only
// afterwards, since the old one is compared here.
void CompilerFrontEndVersion1::BeginPass(int32_t kind)
{
    // Stage numbers and the texture count start again from 0 for the stages of the next pass.
    m_currentStageIndex = 0;
    m_textureStageCount = 0;
    if (m_currentStageCommand)
        m_currentStageCommand->GetStage()->SetLastStage(true);
    if (m_currentRenderCommand && m_lastPassKind != kind)
        m_currentRenderCommand->GetRender()->SetLastInRun(true);
    CommandRender* command = NewCommand<CommandRender>();
    m_currentRenderCommand = command;
    if (m_lastPassKind != kind)
        command->GetRender()->SetFirstInRun(true);
    AddCommand(command);
}

void CompilerFrontEndVersion1::RenderPass()
{
    BeginPass(1);
    orvo_api::CommandRender* render = m_currentRenderCommand->GetRender();
    Primitive* primitive = GetCurrentRenderTask()->GetPrimitive();
    if (primitive) {
        // The binding carries later changes of the primitive's implementation to the command; the
        // direct call gives it the present one.
        Slots().Bind(primitive->m_implementationSignal, render, &orvo_api::CommandRender::SetPrimitive);
        render->SetPrimitive(primitive->GetImpPrimitive());
    }
    if (m_renderTarget) {
        uint32_t width = 0;
        uint32_t height = 0;
        if (Device* device = Device::GetCurrentDevice())
            device->GetWindowSize(width, height);
        // The maximum size only grows. A target of 512 by 512 with a window of 1280 by 480 becomes
        // 1280 by 512; without a device the window counts as 0 by 0 and changes nothing.
        m_renderTarget->SetMaxTextureWidth(std::max(m_renderTarget->GetMaxTextureWidth(), width));
        m_renderTarget->SetMaxTextureHeight(std::max(m_renderTarget->GetMaxTextureHeight(), height));
        m_renderTarget->AddCommandToUpdate(m_currentRenderCommand);
    }
    if (m_clearRequested) {
        render->SetClearColor(m_clearColor[0], m_clearColor[1], m_clearColor[2], m_clearColor[3]);
        // A clear request serves one pass only, the first one recorded after it.
        m_clearRequested = false;
    }
    m_lastPassKind = 1;
}

void CompilerFrontEndVersion1::RenderQuad(bool usePendingVertexShader)
{
    CompilerDefaults* defaults = ms_defaults;
    assert(defaults && "a full-screen quad needs the default resources");
    if (!defaults)
        return;
    RenderTask* quadTask = defaults->GetQuadRenderTask();
    Primitive* quadPrimitive = defaults->GetQuadPrimitive();
    // The shaders draw the quad: the coordinate sets they ask for are the
    // quad's, whatever the task's own primitive holds.
    m_quadPrimitive = quadPrimitive;
    try {
        if (usePendingVertexShader) {
            assert(m_pendingVertexShader && "the quad's vertex shader is the pending one");
            if (m_pendingVertexShader)
                m_pendingVertexShader->SetRenderTask(quadTask);
            ApplyShader(m_pendingVertexShader, m_pendingPixelShader);
        } else {
            // The quad's own vertex shader is used here, with the effect's pending pixel shader.
            defaults->ApplyQuadShaders(*this, quadTask, m_pendingPixelShader);
        }
    } catch (...) {
        // PreCompile does not reset this pointer. Left set after a fallback, it would make
        // SetTexCoordId use the quad's coordinates for the next technique's mesh.
        m_quadPrimitive = nullptr;
        throw;
    }
    m_quadPrimitive = nullptr;
    // Comes after the shaders, so that the last stage they recorded is the one marked as last.
    BeginPass(2);
    orvo_api::CommandRender* render = m_currentRenderCommand->GetRender();
    render->SetQuad(true);
    if (quadPrimitive)
        render->SetPrimitive(quadPrimitive->GetImpPrimitive());
    if (m_renderTarget)
        m_renderTarget->AddCommandToUpdate(m_currentRenderCommand);
    if (m_clearRequested) {
        render->SetClearColor(m_clearColor[0], m_clearColor[1], m_clearColor[2], m_clearColor[3]);
        m_clearRequested = false;
    }
    m_lastPassKind = 2;
}

// Does nothing unless ApplyShader is in the middle of describing a pixel shader.
void CompilerFrontEndVersion1::DefaultShader(RenderTask* task)
{
    if (m_shaderType != SHADER_TYPE_PIXEL)
        return;
    CompilerDefaults* defaults = ms_defaults;
    assert(defaults && "the default pixel shader needs the default resources");
    if (defaults)
        defaults->DefineDefaultPixelShader(*this, task);
}

void CompilerFrontEndVersion1::SetOutputBlendSrc(_OUTPUTBLENDARG argument)
{
    if (orvo_api::CommandRender* render = RenderCommand())
        render->SetOutputBlendSrc(argument);
}

// The value is read once, now, and no slot follows later changes; the parameter is marked critical
// for that reason. The other blend settings given by parameter work the same way.
void CompilerFrontEndVersion1::SetOutputBlendSrc(OUTPUTBLENDARG& argument)
{
    argument.SetCritical();
    SetOutputBlendSrc(static_cast<_OUTPUTBLENDARG>(argument.Get()));
}

void CompilerFrontEndVersion1::SetOutputBlendDst(_OUTPUTBLENDARG argument)
{
    if (orvo_api::CommandRender* render = RenderCommand())
        render->SetOutputBlendDst(argument);
}

void CompilerFrontEndVersion1::SetOutputBlendDst(OUTPUTBLENDARG& argument)
{
    argument.SetCritical();
    SetOutputBlendDst(static_cast<_OUTPUTBLENDARG>(argument.Get()));
}

void CompilerFrontEndVersion1::SetOutputBlendOp(_OUTPUTBLENDOP op)
{
    if (orvo_api::CommandRender* render = RenderCommand())
        render->SetOutputBlendOp(op);
}

void CompilerFrontEndVersion1::SetOutputBlendOp(OUTPUTBLENDOP& op)
{
    op.SetCritical();
    SetOutputBlendOp(static_cast<_OUTPUTBLENDOP>(op.Get()));
}

// Only keeps the colour for the next pass. Of two requests before a pass, the later one wins.
void CompilerFrontEndVersion1::ClearRenderTarget(float red, float green, float blue, float alpha)
{
    m_clearColor[0] = red;
    m_clearColor[1] = green;
    m_clearColor[2] = blue;
    m_clearColor[3] = alpha;
    m_clearRequested = true;
}

// Holds for the passes recorded from now on, until it is changed or a new attempt starts; null
// means no target to update.
void CompilerFrontEndVersion1::SetRenderTarget(FrameBuffer* target)
{
    m_renderTarget = target;
}

void CompilerFrontEndVersion1::AjustRenderTargetWithNewTexture(Texture* texture)
{
    if (!m_renderTarget || !texture)
        return;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t depth = 0;
    texture->GetTextureDimensions(width, height, depth, 0);
    // Each dimension grows separately: a 256 by 256 target that meets a 512 by 128 texture becomes
    // 512 by 256.
    m_renderTarget->SetMaxTextureWidth(std::max<uint32_t>(m_renderTarget->GetMaxTextureWidth(), width));
    m_renderTarget->SetMaxTextureHeight(std::max<uint32_t>(m_renderTarget->GetMaxTextureHeight(), height));
}

} // namespace orvo
