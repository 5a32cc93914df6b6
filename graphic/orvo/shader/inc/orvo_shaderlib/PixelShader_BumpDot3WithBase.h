#pragma once

#include <orvo/ParameterColor.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>

namespace orvo_shader {

// Two stages: a normal map dotted with the constant colour (a light
// direction packed as a colour), then the base texture times that, with the
// base texture's alpha. The lit vertex colour plays no part. The members
// point at the effect's parameters and own nothing; all are set before the
// shader is used.
class PixelShader_BumpDot3WithBase : public orvo::PixelShader {
public:
    explicit PixelShader_BumpDot3WithBase(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShader_BumpDot3WithBase() override = default;

    void DefineShader() override;

    orvo::TEXREF* m_baseTexture = nullptr;
    orvo::TEXREF* m_bumpTexture = nullptr;
    orvo::COLOR_U32* m_constantColor = nullptr;
    orvo::S32* m_baseTexCoordId = nullptr;
    orvo::S32* m_bumpTexCoordId = nullptr;
    orvo::TEXTUREADDRESSMODE* m_baseAddressU = nullptr;
    orvo::TEXTUREADDRESSMODE* m_baseAddressV = nullptr;
};

} // namespace orvo_shader
