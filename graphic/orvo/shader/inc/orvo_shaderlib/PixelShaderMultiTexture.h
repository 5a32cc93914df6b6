#pragma once

#include <orvo/ParameterEnum.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>

#include <cstdint>

namespace orvo_shader {

// One stage of the multi-texture chain, as pointers to parameters of the
// using effect.
struct MultiTextureStage {
    orvo::TEXREF* m_texture = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressU = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressV = nullptr;
    orvo::TEXTUREOP* m_colorOp = nullptr;
    orvo::TEXTUREOP* m_alphaOp = nullptr;
    orvo::S32* m_texCoordId = nullptr;
    orvo::BOOL* m_projected = nullptr;
    // Point-sampled instead of the stage's default filtering.
    bool m_pointSampled = false;
};

// `N` texture stages chained one after the other: each combines its texture
// (argument 1) with the diffuse colour at stage 0 or the result so far at
// later stages (argument 2), the diffuse colour being argument 3, by its own
// colour and alpha operations. U and V addressing come from the stage, W is
// clamped. A projected stage takes four camera-space coordinates divided by
// the fourth; a plain one two coordinates of its set. Everything the stage
// copies is critical, the projection flag included, so any change compiles
// the task again; the texture is bound. Made on the stack of a DefineEffect;
// owns nothing, and every pointer must be set before the pass is recorded.
template <uint8_t N>
class PixelShaderMultiTexture : public orvo::PixelShader {
    static_assert(N >= 1 && N <= 4, "the multi-texture chain has one to four stages");

public:
    static constexpr uint8_t kStageCount = N;

    explicit PixelShaderMultiTexture(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShaderMultiTexture() override = default;

    void DefineShader() override;

    MultiTextureStage m_stages[N];
};

extern template class PixelShaderMultiTexture<1>;
extern template class PixelShaderMultiTexture<2>;
extern template class PixelShaderMultiTexture<3>;
extern template class PixelShaderMultiTexture<4>;

} // namespace orvo_shader
