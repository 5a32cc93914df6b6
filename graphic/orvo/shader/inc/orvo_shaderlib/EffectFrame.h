#pragma once

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Effect.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/Shader.h>

#include <orvo_shaderlib/SourcePosition.h>

#include <cstdint>

namespace orvo_shader {

// The frame of an effect's DefineEffect: the process's compiler, the opening
// and closing of the effect's description, and the steps every pass takes.
// Each step first gives the compiler the caller's source position, which
// the compiler quotes in its reports.
//
//     EffectFrame frame;                      // EffectBegin
//     Result result = RESULT_USE_DEFAULT;
//     if (technique == 0) {
//         ... shaders and temporaries on the stack ...
//         frame.SetLights(vertexShader, task, kAllLights);
//         frame.Pass(vertexShader, pixelShader);
//         frame.Blend(m_blendSrc, m_blendOp, m_blendDst);
//         result = RESULT_OK;
//     }                                       // shaders destroyed
//     return frame.End(result);               // EffectEnd
//
// End is called explicitly, after the shaders are gone: when the compiler
// refuses a step it throws, the attempt is discarded whole and the
// description is not closed.
class EffectFrame {
public:
    using Where = SourcePosition;

    // As light counts: every active light, or none.
    static constexpr uint32_t kAllLights = orvo::Shader::ALL_LIGHTS;
    static constexpr uint32_t kNoLights = 0;

    explicit EffectFrame(Where where = Where::Current());
    EffectFrame(const EffectFrame&) = delete;
    EffectFrame& operator=(const EffectFrame&) = delete;

    orvo::CompilerFrontEndVersion1& Compiler() const { return m_compiler; }
    // Records `where` as the position of the calls that follow.
    void At(Where where = Where::Current()) const;

    // Gives the vertex shader `count` of the lights active for the task
    // being compiled, from the first one on.
    void SetLights(orvo::VertexShader& vertexShader, orvo::RenderTask* task, uint32_t count,
                   Where where = Where::Current()) const;
    // Chooses the shaders and records the pass's render command; the blend
    // settings that follow modify that command.
    void Pass(orvo::VertexShader& vertexShader, orvo::PixelShader& pixelShader, Where where = Where::Current()) const;
    // The blend of the pass just recorded, from the output blend parameters
    // (which become critical: a change compiles the task again) ...
    void Blend(orvo::OUTPUTBLENDARG& src, orvo::OUTPUTBLENDOP& op, orvo::OUTPUTBLENDARG& dst,
               Where where = Where::Current()) const;
    // ... or fixed.
    void Blend(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDOP op, orvo::_OUTPUTBLENDARG dst,
               Where where = Where::Current()) const;
    // The two layouts of the effects that mix textures in their stages. One
    // lit pass blended by the output blend parameters ...
    void LitPass(orvo::VertexShader& vertexShader, orvo::PixelShader& pixelShader, orvo::RenderTask* task,
                 orvo::OUTPUTBLENDARG& src, orvo::OUTPUTBLENDOP& op, orvo::OUTPUTBLENDARG& dst,
                 Where where = Where::Current()) const;
    // ... or, where a pass has too few stages to light the mix as well, the
    // unlit mix blended by the parameters, then a second pass multiplying
    // the frame buffer by the lit diffuse colour and alpha.
    void UnlitPassThenLighting(orvo::VertexShader& vertexShader, orvo::PixelShader& unlitShader,
                               orvo::RenderTask* task, orvo::OUTPUTBLENDARG& src, orvo::OUTPUTBLENDOP& op,
                               orvo::OUTPUTBLENDARG& dst, Where where = Where::Current()) const;
    // Closes the description and answers `result`.
    orvo::Effect::Result End(orvo::Effect::Result result, Where where = Where::Current()) const;

private:
    orvo::CompilerFrontEndVersion1& m_compiler;
};

} // namespace orvo_shader
