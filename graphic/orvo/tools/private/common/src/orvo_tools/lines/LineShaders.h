#pragma once

#include <orvo_tools/EffectLine.h>

#include <orvo/Shader.h>

namespace orvo_tools {

// The line pass's vertex processing: the effect's material and the task's
// world matrix, no lighting.
class VertexShaderLine final : public orvo::VertexShader {
public:
    VertexShaderLine(orvo::RenderTask* task, orvo::MATERIAL& material) : VertexShader(task), m_material(material) {}

    void DefineShader() override;

private:
    orvo::MATERIAL& m_material;
};

// One stage passing the vertex colour and alpha through.
class PixelShaderLine final : public orvo::PixelShader {
public:
    explicit PixelShaderLine(orvo::RenderTask* task) : PixelShader(task) {}

    void DefineShader() override;
};

} // namespace orvo_tools
