#pragma once

#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>

namespace orvo_shader {

// Two stages: the lit texture 1, then its colour times one minus the colour
// of texture 2 (its alpha kept). The members point at parameters of the
// effect or of its DefineEffect and own nothing; all are set before the
// shader is used.
class PixelShader_Tex1MulCompTex2 : public orvo::PixelShader {
public:
    explicit PixelShader_Tex1MulCompTex2(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShader_Tex1MulCompTex2() override = default;

    void DefineShader() override;

    orvo::TEXREF* m_texture1 = nullptr;
    orvo::TEXREF* m_texture2 = nullptr;
    orvo::S32* m_texCoordId1 = nullptr;
    orvo::S32* m_texCoordId2 = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressU1 = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressV1 = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressU2 = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressV2 = nullptr;
};

} // namespace orvo_shader
