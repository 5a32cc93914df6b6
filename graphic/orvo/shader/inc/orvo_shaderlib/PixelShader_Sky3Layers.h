#pragma once

#include <orvo/ParameterColor.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>

namespace orvo_shader {

// The stages of the three-layer sky: the base texture, the first layer over
// it and, when the shader has a second layer, the second layer over both,
// each layer through its own alpha. The members point at parameters of the
// effect (or of its DefineEffect) and own nothing; the second layer's two
// may stay null, everything else is set before the shader is used.
class PixelShader_Sky3Layers : public orvo::PixelShader {
public:
    explicit PixelShader_Sky3Layers(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShader_Sky3Layers() override = default;

    void DefineShader() override;

    orvo::TEXREF* m_baseTexture = nullptr;
    orvo::TEXREF* m_layer1Texture = nullptr;
    orvo::TEXREF* m_layer2Texture = nullptr;
    orvo::COLOR_U32* m_constantColor = nullptr;
    orvo::S32* m_baseTexCoordId = nullptr;
    orvo::S32* m_layer1TexCoordId = nullptr;
    orvo::S32* m_layer2TexCoordId = nullptr;
};

} // namespace orvo_shader
