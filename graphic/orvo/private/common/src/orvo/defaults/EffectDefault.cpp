/*
 * Implements the default effect: it registers its class with the resource factory, exposes one
 * material as its parameters and records a single alpha-blended pass built from the two default
 * shaders. Constructing an instance fills the static parameter list, and Unregister empties it
 * again.
 */
#include <orvo/DefaultResources.h>

#include "DefaultShaders.h"

#include <orvo/ParameterRenderEnum.h>
#include <orvo/ResourceParameterizedFactory.h>

namespace orvo {

void EffectDefault::Register(bool listed)
{
    ResourceParameterizedFactory::Register(kClassID, GetEditionClassName(), &Create, listed, 0);
}

void EffectDefault::Unregister()
{
    ResourceParameterizedFactory::Unregister(kClassID);
    ms_parameterList.ClearParameterList();
}

EffectDefault::EffectDefault()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void EffectDefault::DefineParameters()
{
    m_material.DefineParameters(this, 0, Parameter::PERSISTENCE_PERSISTENT);
}

CompilerFrontEnd* EffectDefault::CreateCompilerFrontEnd()
{
    return KeepCurrentCompilerFrontEndVersion();
}

Effect::Result EffectDefault::DefineEffect(RenderTask* task, uint32_t technique)
{
    CompilerFrontEndVersion1& compiler = *CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.EffectBegin();
    // Only technique 0 has a pass; for another number the effect is still begun and ended but
    // stays empty, and the caller receives RESULT_USE_DEFAULT.
    if (technique == 0) {
        VertexShaderDefault vertexShader(task, &m_material);
        PixelShaderDefault pixelShader(task);
        RecordAlphaBlendedPass(compiler, task, vertexShader, pixelShader);
    }
    compiler.EffectEnd();
    return technique == 0 ? RESULT_OK : RESULT_USE_DEFAULT;
}

bool EffectDefault::IsSemiTransparent(RenderTask* task)
{
    return IsPrimitiveSemiTransparent(task, m_material);
}

} // namespace orvo
