#pragma once

#include <orvo/ParameterColor.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>

namespace orvo_shader {

// One stage combining the constant colour with a clamped texture by the
// given operations (with MODULATE: a light map weighted by its blend
// factor). The members point at parameters of the effect or of its
// DefineEffect and own nothing; all are set before the shader is used.
class PixelShader_ConstantOpTexture : public orvo::PixelShader {
public:
    explicit PixelShader_ConstantOpTexture(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShader_ConstantOpTexture() override = default;

    void DefineShader() override;

    orvo::TEXREF* m_texture = nullptr;
    orvo::COLOR_U32* m_constantColor = nullptr;
    orvo::TEXTUREOP* m_alphaOp = nullptr;
    orvo::TEXTUREOP* m_colorOp = nullptr;
    orvo::S32* m_texCoordId = nullptr;
};

} // namespace orvo_shader
