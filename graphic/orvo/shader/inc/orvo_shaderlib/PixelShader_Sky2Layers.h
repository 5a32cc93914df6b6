#pragma once

#include <orvo/ParameterColor.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>

namespace orvo_shader {

// The two stages of the two-layer sky: the base texture, then the first
// layer laid over it through the layer's alpha. The members point at
// parameters of the effect (or of its DefineEffect) and own nothing; all are
// set before the shader is used.
class PixelShader_Sky2Layers : public orvo::PixelShader {
public:
    explicit PixelShader_Sky2Layers(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShader_Sky2Layers() override = default;

    void DefineShader() override;

    orvo::TEXREF* m_baseTexture = nullptr;
    orvo::TEXREF* m_layer1Texture = nullptr;
    orvo::COLOR_U32* m_constantColor = nullptr;
    orvo::S32* m_baseTexCoordId = nullptr;
    orvo::S32* m_layer1TexCoordId = nullptr;
};

} // namespace orvo_shader
