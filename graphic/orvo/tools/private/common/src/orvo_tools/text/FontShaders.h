#pragma once

#include <orvo_tools/EffectDefaultFont.h>

#include <orvo/Shader.h>

namespace orvo_tools {

// The glyph pass's vertex processing: the effect's material, the task's
// world matrix and the standard fixed-function lighting of the shader's lights.
class VertexShaderFont final : public orvo::VertexShader {
public:
    VertexShaderFont(orvo::RenderTask* task, EffectDefaultFont& effect) : VertexShader(task), m_effect(effect) {}

    void DefineShader() override;

private:
    EffectDefaultFont& m_effect;
};

// The glyph pass's one stage: the page texture combined with the vertex
// colour by the effect's colour and alpha operations.
class PixelShaderFont final : public orvo::PixelShader {
public:
    PixelShaderFont(orvo::RenderTask* task, EffectDefaultFont& effect) : PixelShader(task), m_effect(effect) {}

    void DefineShader() override;

private:
    EffectDefaultFont& m_effect;
};

} // namespace orvo_tools
