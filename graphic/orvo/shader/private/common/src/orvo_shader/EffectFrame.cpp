/*
 * Wraps the calls an effect makes on the process's compiler while it defines itself, in the order
 * they need. The constructor opens the effect; each pass then sets its lights, names its shaders,
 * records the render command and sets the blend; End closes the effect. Each step first hands on
 * the caller's source position, so that the compiler's reports quote the effect and not this
 * wrapper.
 */
#include <orvo_shaderlib/EffectFrame.h>

#include <orvo_shaderlib/PixelShaders.h>

namespace orvo_shader {

EffectFrame::EffectFrame(Where where) : m_compiler(*orvo::CompilerFrontEndVersion1::GetCompilerInstance())
{
    At(where);
    m_compiler.EffectBegin();
}

void EffectFrame::At(Where where) const
{
    m_compiler.SetCompilationContext(where.file_name(), static_cast<int>(where.line()));
}

// The empty list is static, so the reference handed to the compiler stays valid after this call
// returns.
void EffectFrame::SetLights(orvo::VertexShader& vertexShader, orvo::RenderTask* task, uint32_t count,
                            Where where) const
{
    // A compile that activated no light list hands the shader none.
    static const orvo::Effect::LightVector noLights;
    const orvo::Effect::LightVector* lights = orvo::Effect::GetActiveLights();
    At(where);
    m_compiler.SetActiveVertexLights(vertexShader, task, lights ? *lights : noLights, 0, count);
}

void EffectFrame::Pass(orvo::VertexShader& vertexShader, orvo::PixelShader& pixelShader, Where where) const
{
    At(where);
    m_compiler.UseShader(&vertexShader, &pixelShader);
    m_compiler.RenderPass();
}

void EffectFrame::Blend(orvo::OUTPUTBLENDARG& src, orvo::OUTPUTBLENDOP& op, orvo::OUTPUTBLENDARG& dst,
                        Where where) const
{
    At(where);
    m_compiler.SetOutputBlendSrc(src);
    m_compiler.SetOutputBlendOp(op);
    m_compiler.SetOutputBlendDst(dst);
}

void EffectFrame::Blend(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDOP op, orvo::_OUTPUTBLENDARG dst,
                        Where where) const
{
    At(where);
    m_compiler.SetOutputBlendSrc(src);
    m_compiler.SetOutputBlendOp(op);
    m_compiler.SetOutputBlendDst(dst);
}

void EffectFrame::LitPass(orvo::VertexShader& vertexShader, orvo::PixelShader& pixelShader, orvo::RenderTask* task,
                          orvo::OUTPUTBLENDARG& src, orvo::OUTPUTBLENDOP& op, orvo::OUTPUTBLENDARG& dst,
                          Where where) const
{
    SetLights(vertexShader, task, kAllLights, where);
    Pass(vertexShader, pixelShader, where);
    Blend(src, op, dst, where);
}

// The second pass multiplies what the first one left: ZERO drops the source term and SRCCOLOR
// scales the destination by the lit colour, so 0.8 under a lit 0.5 becomes 0.4. The passes
// therefore cannot change places, and the lights are set again because the first pass was given
// none.
void EffectFrame::UnlitPassThenLighting(orvo::VertexShader& vertexShader, orvo::PixelShader& unlitShader,
                                        orvo::RenderTask* task, orvo::OUTPUTBLENDARG& src, orvo::OUTPUTBLENDOP& op,
                                        orvo::OUTPUTBLENDARG& dst, Where where) const
{
    SetLights(vertexShader, task, kNoLights, where);
    Pass(vertexShader, unlitShader, where);
    Blend(src, op, dst, where);

    PixelShader_0Tex lighting(task);
    SetLights(vertexShader, task, kAllLights, where);
    Pass(vertexShader, lighting, where);
    Blend(orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_SRCCOLOR, where);
}

orvo::Effect::Result EffectFrame::End(orvo::Effect::Result result, Where where) const
{
    At(where);
    m_compiler.EffectEnd();
    return result;
}

} // namespace orvo_shader
