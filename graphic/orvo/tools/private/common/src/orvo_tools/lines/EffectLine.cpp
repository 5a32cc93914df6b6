/*
 * Defines the effect that draws lines: its material parameter, its one alpha-blended pass and its
 * test for transparency. DefineEffect builds both line shaders as locals and has the pass recorded
 * from them between EffectBegin and EffectEnd.
 */
#include <orvo_tools/EffectLine.h>

#include "LineShaders.h"

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/RenderTask.h>

namespace orvo_tools {

EffectLine::EffectLine()
{
    // Every instance binds its material; the shared list describes it once.
    DefineParameters();
    // IsInitialized returns a reference, so this assignment sets the shared list's flag.
    ms_parameterList.IsInitialized() = true;
}

void EffectLine::DefineParameters()
{
    m_material.DefineParameters(this, 0, orvo::Parameter::PERSISTENCE_PERSISTENT);
}

orvo::CompilerFrontEnd* EffectLine::CreateCompilerFrontEnd()
{
    return KeepCurrentCompilerFrontEndVersion();
}

orvo::Effect::Result EffectLine::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.EffectBegin();
    // Technique 0 is the only one defined. The effect is already begun here, so it must be ended
    // before returning.
    if (technique != 0) {
        compiler.EffectEnd();
        return RESULT_USE_DEFAULT;
    }
    VertexShaderLine vertexShader(task, m_material);
    PixelShaderLine pixelShader(task);
    RecordAlphaBlendedPass(compiler, task, vertexShader, pixelShader);
    compiler.EffectEnd();
    return RESULT_OK;
}

bool EffectLine::IsSemiTransparent(orvo::RenderTask* task)
{
    return orvo::IsPrimitiveSemiTransparent(task, m_material);
}

} // namespace orvo_tools
