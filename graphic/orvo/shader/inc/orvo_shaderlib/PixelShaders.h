#pragma once

#include <orvo/ParameterColor.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>

namespace orvo_shader {

// The one-stage pixel shaders that several effects share. Each is made on
// the stack of a DefineEffect (or by the framework) for one render task; its
// members point at parameters of the effect or at temporaries of the caller,
// all set before UseShader, and it owns none of them.

// The interpolated diffuse colour and alpha; no texture.
class PixelShader_0Tex : public orvo::PixelShader {
public:
    explicit PixelShader_0Tex(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShader_0Tex() override = default;

    void DefineShader() override;
};

// One texture combined with the diffuse colour by the given operations
// (MODULATE for both: texture times diffuse, in colour and alpha).
class PixelShader_1Tex : public orvo::PixelShader {
public:
    explicit PixelShader_1Tex(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShader_1Tex() override = default;

    void DefineShader() override;

    orvo::TEXREF* m_texture = nullptr;
    orvo::TEXTUREOP* m_colorOp = nullptr;
    orvo::TEXTUREOP* m_alphaOp = nullptr;
    orvo::S32* m_texCoordId = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressU = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressV = nullptr;
    // Point-sampled instead of the stage's default filtering.
    bool m_pointSampled = false;
};

// One texture with its operations and first two arguments given, the third
// being the diffuse colour, and a constant colour for the CONSTANT argument.
class PixelShader_1Tex_Ext : public orvo::PixelShader {
public:
    explicit PixelShader_1Tex_Ext(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShader_1Tex_Ext() override = default;

    void DefineShader() override;

    orvo::TEXREF* m_texture = nullptr;
    orvo::TEXTUREOP* m_colorOp = nullptr;
    orvo::TEXTUREOP* m_alphaOp = nullptr;
    orvo::TEXTUREARGUMENT* m_colorArg1 = nullptr;
    orvo::TEXTUREARGUMENT* m_colorArg2 = nullptr;
    orvo::TEXTUREARGUMENT* m_alphaArg1 = nullptr;
    orvo::TEXTUREARGUMENT* m_alphaArg2 = nullptr;
    orvo::S32* m_texCoordId = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressU = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressV = nullptr;
    orvo::COLOR_U32* m_constantColor = nullptr;
};

} // namespace orvo_shader
