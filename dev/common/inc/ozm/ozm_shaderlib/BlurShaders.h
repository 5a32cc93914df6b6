#pragma once

#include <orvo/ParameterPtr.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>
#include <orvo/Texture.h>

#include <cstdint>

namespace ozm_shaderlib {

// The blur and focus programs load their source from the shader folder;
// where no program can be had they describe the default shader. They point
// at their effect's members and own nothing.

// One direction of the blur: the texture and its size in that direction.
class PixelShaderGaussianBlurU : public orvo::PixelShader {
public:
    explicit PixelShaderGaussianBlurU(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_texture = nullptr;
    orvo::F32* m_size = nullptr;
};

class PixelShaderGaussianBlurV : public orvo::PixelShader {
public:
    explicit PixelShaderGaussianBlurV(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_texture = nullptr;
    orvo::F32* m_size = nullptr;
};

class PixelShaderOutFocus : public orvo::PixelShader {
public:
    explicit PixelShaderOutFocus(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_source = nullptr;
    orvo::TEXREF* m_blurredSource = nullptr;
    orvo::TEXREF* m_depthData = nullptr;
    orvo::TEXREF* m_alphaLookup = nullptr;
    orvo::TEXREF* m_sourceDepth = nullptr;
    orvo::TEXREF* m_destinationDepth = nullptr;
    orvo::F32* m_factor = nullptr;
};

// Up to three stages each adding the texture, weighted by the constant, to
// what came before: the colour, or the alpha when blurring alpha. The
// supplied constant replaces the built-in weight of one third.
class PixelShader_CumulMulConstant : public orvo::PixelShader {
public:
    explicit PixelShader_CumulMulConstant(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_texture = nullptr;
    bool m_blurAlpha = false;
    orvo::COLOR_U32_PTR* m_constant = nullptr;
    bool m_useSuppliedConstant = false;
    uint32_t m_stageCount = 1;
};

// The constant colour with the texture's alpha.
class PixelShader_AlphaToColorModConstant : public orvo::PixelShader {
public:
    explicit PixelShader_AlphaToColorModConstant(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_texture = nullptr;
    orvo::COLOR_U32_PTR* m_constant = nullptr;
};

} // namespace ozm_shaderlib
