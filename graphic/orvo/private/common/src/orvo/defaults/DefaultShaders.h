#pragma once

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Material.h>
#include <orvo/Shader.h>

namespace orvo {

// Fixed-function vertex processing with a material and the lights handed to
// the shader; the material is borrowed from the effect that made the shader.
class VertexShaderDefault final : public VertexShader {
public:
    VertexShaderDefault(RenderTask* task, MATERIAL* material) : VertexShader(task), m_material(material) {}

    void DefineShader() override;
    void DefineShader(CompilerFrontEndVersion1& compiler);

private:
    MATERIAL* m_material;
};

// One stage whose colour and alpha are an opaque mid grey.
class PixelShaderDefault final : public PixelShader {
public:
    explicit PixelShaderDefault(RenderTask* task) : PixelShader(task) {}

    void DefineShader() override;
    void DefineShader(CompilerFrontEndVersion1& compiler);
};

} // namespace orvo
