/*
 * Holds behaviour that effects share: cloning through the factory, change notification, the light
 * list in use and the recording of a standard alpha-blended pass.
 */
#include <orvo/Effect.h>

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/RenderTask.h>
#include <orvo/Shader.h>

namespace orvo {

Resource* Effect::Clone(EnumCloneType kind)
{
    return CloneThroughFactory(kind);
}

void Effect::OnParameterModified()
{
    SetDirty();
    m_signal.Emit(EVENT_EFFECT_PARAMETER_MODIFIED, this, nullptr);
}

[[gnu::hot]] void Effect::SetActiveLights(RenderTask* task)
{
    // Only the address is kept, so the task's light vector must outlive the use of the active
    // lights.
    ms_activeLightsPtr = &task->GetLightVector();
}

CompilerFrontEnd* Effect::KeepCurrentCompilerFrontEndVersion()
{
    CompilerFrontEnd* frontEnd = GetCurrentCompilerFrontEndVersion();
    SetCurrentCompilerFrontEnd(frontEnd);
    return frontEnd;
}

void Effect::RecordAlphaBlendedPass(CompilerFrontEndVersion1& compiler, RenderTask* task, VertexShader& vertexShader,
                                    PixelShader& pixelShader)
{
    if (const LightVector* lights = GetActiveLights())
        compiler.SetActiveVertexLights(vertexShader, task, *lights, 0, Shader::ALL_LIGHTS);
    compiler.UseShader(&vertexShader, &pixelShader);
    compiler.RenderPass();
    // The blend is source times alpha plus target times (1 - alpha): with alpha 0.25, a source of
    // 1.0 over a target of 0.0 gives 0.25.
    compiler.SetOutputBlendSrc(OUTPUTBLENDARG_SRCALPHA);
    compiler.SetOutputBlendOp(OUTPUTBLENDOP_ADD);
    compiler.SetOutputBlendDst(OUTPUTBLENDARG_INVSRCALPHA);
}

} // namespace orvo
