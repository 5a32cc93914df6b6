#pragma once

#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/Texture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>

#include <cstdint>

namespace ozm_shaderlib {

// The texture stages of a multi-texture pass: stage 0 combines its texture
// with the lit colour, each later stage with the result so far, each with its
// own operations, addressing, filter, coordinate channel and generation
// mode. Stages beyond what the device offers are left out. The members point
// at the using effect's parameters; the shader owns none of them and lives
// only while its effect describes itself.
template <uint8_t N>
class PixelShaderMultiTexture : public orvo::PixelShader {
    static_assert(N >= 1 && N <= 4, "one to four texture stages");

public:
    struct Stage {
        orvo::TEXREF* m_texture = nullptr;
        orvo::TEXTUREADDRESSMODE* m_addressU = nullptr;
        orvo::TEXTUREADDRESSMODE* m_addressV = nullptr;
        orvo::TEXTUREOP* m_colorOp = nullptr;
        orvo::TEXTUREOP* m_alphaOp = nullptr;
        orvo::TEXTUREFILTERTYPE* m_filter = nullptr;
        orvo::S32* m_texCoordId = nullptr;
        orvo::TEXCOORDMODE* m_texCoordMode = nullptr;
    };

    explicit PixelShaderMultiTexture(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShaderMultiTexture() override = default;

    void DefineShader() override;

    Stage m_stages[N];
};

extern template class PixelShaderMultiTexture<1>;
extern template class PixelShaderMultiTexture<2>;
extern template class PixelShaderMultiTexture<3>;
extern template class PixelShaderMultiTexture<4>;

} // namespace ozm_shaderlib
