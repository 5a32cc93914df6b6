#pragma once

#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>
#include <orvo/Texture.h>

#include <base/ColorPacked.h>

namespace ozm_shaderlib {

// A packed colour of four float components, each clamped to 0..1 first: a
// component above 1 or below 0 would otherwise wrap round to a byte of the
// opposite brightness. NaN counts as 0.
oxa::ColorPacked PackClamped(float red, float green, float blue, float alpha);

// The pixel shaders below point at their effect's members, which the effect
// fills before use; they own nothing and live for one description.

// The diffuse colour alone, colour and alpha.
class PixelShader_0Tex : public orvo::PixelShader {
public:
    explicit PixelShader_0Tex(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    PixelShader_0Tex(const PixelShader_0Tex&) = default;
    PixelShader_0Tex& operator=(const PixelShader_0Tex&) = default;
    void DefineShader() override;
};

// The constant value in every colour channel, the source texture's alpha.
class PixelShaderConstantColor : public orvo::PixelShader {
public:
    explicit PixelShaderConstantColor(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::F32* m_value = nullptr;
    orvo::TEXREF* m_sourceTexture = nullptr;
};

// The texture through the device's alpha-to-grey program, or the default
// shader where the device has none.
class PixelShaderAlphaToGreyscale : public orvo::PixelShader {
public:
    explicit PixelShaderAlphaToGreyscale(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_texture = nullptr;
};

// The colour texture's colour with the mask texture's alpha.
class PixelShader_BlendWithMask : public orvo::PixelShader {
public:
    explicit PixelShader_BlendWithMask(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_colorTexture = nullptr;
    orvo::TEXREF* m_maskTexture = nullptr;
};

// The screen-projected background through the mask's alpha.
class PixelShaderExtractLayer : public orvo::PixelShader {
public:
    explicit PixelShaderExtractLayer(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_backgroundTexture = nullptr;
    orvo::TEXREF* m_maskTexture = nullptr;
    orvo::TEXTUREOP* m_colorOp = nullptr;
};

} // namespace ozm_shaderlib
