#pragma once

#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>

namespace orvo_shader {

// The two stages of the cloud shadows: the shadow mask (where shadows may
// fall) times the shadow map (the clouds' shadows), the map's alpha. The
// members point at the effect's parameters and own nothing; all are set
// before the shader is used.
class PixelShader_SkyShadows : public orvo::PixelShader {
public:
    explicit PixelShader_SkyShadows(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShader_SkyShadows() override = default;

    void DefineShader() override;

    orvo::TEXREF* m_shadowMask = nullptr;
    orvo::TEXREF* m_shadowMap = nullptr;
    orvo::S32* m_shadowMaskTexCoordId = nullptr;
    orvo::S32* m_shadowMapTexCoordId = nullptr;
};

} // namespace orvo_shader
