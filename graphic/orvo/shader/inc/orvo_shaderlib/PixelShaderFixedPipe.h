#pragma once

#include <orvo/ParameterColor.h>
#include <orvo/ParameterEnum.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>

#include <cstdint>

namespace orvo_shader {

// Every setting the fixed-function pipeline knows for one texture stage, as
// pointers to parameters of the using effect.
struct FixedPipeStage {
    orvo::TEXREF* m_texture = nullptr;
    orvo::TEXTUREARGUMENT* m_colorArg1 = nullptr;
    orvo::TEXTUREARGUMENT* m_colorArg2 = nullptr;
    orvo::TEXTUREARGUMENT* m_colorArg3 = nullptr;
    orvo::TEXTUREOP* m_colorOp = nullptr;
    orvo::BOOL* m_colorArg1AlphaReplicate = nullptr;
    orvo::BOOL* m_colorArg1Complement = nullptr;
    orvo::BOOL* m_colorArg2AlphaReplicate = nullptr;
    orvo::BOOL* m_colorArg2Complement = nullptr;
    orvo::BOOL* m_colorArg3AlphaReplicate = nullptr;
    orvo::BOOL* m_colorArg3Complement = nullptr;
    orvo::TEXTUREARGUMENT* m_alphaArg1 = nullptr;
    orvo::TEXTUREARGUMENT* m_alphaArg2 = nullptr;
    orvo::TEXTUREARGUMENT* m_alphaArg3 = nullptr;
    orvo::TEXTUREOP* m_alphaOp = nullptr;
    orvo::BOOL* m_alphaArg1AlphaReplicate = nullptr;
    orvo::BOOL* m_alphaArg1Complement = nullptr;
    orvo::BOOL* m_alphaArg2AlphaReplicate = nullptr;
    orvo::BOOL* m_alphaArg2Complement = nullptr;
    orvo::BOOL* m_alphaArg3AlphaReplicate = nullptr;
    orvo::BOOL* m_alphaArg3Complement = nullptr;
    orvo::TEXTUREARGUMENT* m_resultArg = nullptr;
    orvo::BOOL* m_resultArgAlphaReplicate = nullptr;
    orvo::BOOL* m_resultArgComplement = nullptr;
    orvo::COLOR_U32* m_stageConstantColor = nullptr;
    orvo::S32* m_texCoordId = nullptr;
    orvo::TEXCOORDMODE* m_texCoordMode = nullptr;
    orvo::BOOL* m_texCoordProjected = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressU = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressV = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressW = nullptr;
    orvo::TEXTUREFILTERTYPE* m_minFilter = nullptr;
    orvo::TEXTUREFILTERTYPE* m_magFilter = nullptr;
    orvo::TEXTUREFILTERTYPE* m_mipFilter = nullptr;
    orvo::F32_2x2* m_bumpEnvMatrix = nullptr;
    orvo::F32* m_bumpLuminanceScale = nullptr;
    orvo::F32* m_bumpLuminanceOffset = nullptr;
};

// The fully parameterised fixed-function pixel processing of `N` stages:
// every stage setting comes from a parameter, nothing is fixed here. Values
// the compiled stage copies (operations, arguments, modifiers, coordinate
// set-up, sampler states) become critical, so changing them compiles the
// task again; the texture, the colours and the bump values are bound and
// update the recorded stage in place. Stages past the device's limit are
// left out, and the shader-wide constant colour with stage 0. Made on the
// stack of a DefineEffect; owns nothing, and every pointer must be set
// before the pass is recorded (an effect may re-point them between passes).
template <uint8_t N>
class PixelShaderFixedPipe : public orvo::PixelShader {
    static_assert(N >= 1 && N <= 4, "the fixed pipe has one to four texture stages");

public:
    static constexpr uint8_t kStageCount = N;

    explicit PixelShaderFixedPipe(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShaderFixedPipe() override = default;

    void DefineShader() override;

    orvo::COLOR_U32* m_constantColor = nullptr;
    FixedPipeStage m_stages[N];
};

extern template class PixelShaderFixedPipe<1>;
extern template class PixelShaderFixedPipe<2>;
extern template class PixelShaderFixedPipe<3>;
extern template class PixelShaderFixedPipe<4>;

} // namespace orvo_shader
