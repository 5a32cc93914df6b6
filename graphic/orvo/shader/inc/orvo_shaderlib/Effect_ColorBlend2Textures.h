#pragma once

#include <orvo_shaderlib/BuiltInEffect.h>

#include <orvo/Material.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/Texture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>

#include <cstdint>

namespace orvo_shader {

class EffectFrame;

// A per-channel mix of two textures weighted by a blend factor colour c,
// c x t0 + (1 - c) x t1, times the lit vertex colour, blended into the frame
// buffer: a white factor shows texture 0, a black one texture 1. Drawn in one
// pass where the device interpolates (LERP) with three stages, in two where
// it interpolates with two stages at most (the mix, then the lighting
// multiplied in), and in three with frame-buffer blending where it cannot
// interpolate. The framework's blender material creates it directly and sets
// its members.
class Effect_ColorBlend2Textures final : public BuiltInEffect<Effect_ColorBlend2Textures> {
public:
    static constexpr uint32_t kClassID = 0x416003A8u;
    static constexpr uint32_t kVersion = 3;
    static constexpr const char* kEditionName = "Effect color blend 2 textures";

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    // Set directly by the framework: the order is part of the interface.
    orvo::MATERIAL m_material;
    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;
    orvo::TEXREF m_texture0;
    orvo::S32 m_texCoordId0;
    orvo::TEXREF m_texture1;
    orvo::S32 m_texCoordId1;
    orvo::COLOR_U32 m_blendFactor;
    orvo::TEXTUREADDRESSMODE m_addressU0;
    orvo::TEXTUREADDRESSMODE m_addressV0;
    orvo::TEXTUREADDRESSMODE m_addressU1;
    orvo::TEXTUREADDRESSMODE m_addressV1;

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override;

private:
    friend class orvo::ResourceParameterized;
    Effect_ColorBlend2Textures();
    ~Effect_ColorBlend2Textures() override = default;

    void DefineOnePass(const EffectFrame& frame, orvo::RenderTask* task);
    void DefineTwoPasses(const EffectFrame& frame, orvo::RenderTask* task);
    void DefineThreePasses(const EffectFrame& frame, orvo::RenderTask* task);
};

// The stages of the mix: texture 0, then texture 1 interpolated with it by
// the blend factor, then (with `Lit`) the diffuse colour multiplied in.
template <bool Lit>
class ColorBlend2TexturesPixelShader : public orvo::PixelShader {
public:
    explicit ColorBlend2TexturesPixelShader(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~ColorBlend2TexturesPixelShader() override = default;

    void DefineShader() override;

    orvo::TEXREF* m_texture0 = nullptr;
    orvo::TEXREF* m_texture1 = nullptr;
    orvo::COLOR_U32* m_blendFactor = nullptr;
    orvo::S32* m_texCoordId0 = nullptr;
    orvo::S32* m_texCoordId1 = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressU0 = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressV0 = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressU1 = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressV1 = nullptr;
};

extern template class ColorBlend2TexturesPixelShader<true>;
extern template class ColorBlend2TexturesPixelShader<false>;

// The mix lit in its third stage, for the one-pass layout.
using PixelShader_ColorBlend2Textures = ColorBlend2TexturesPixelShader<true>;
// The mix alone, for the first pass of the two-pass layout.
using PixelShader_ColorBlend2Textures_Pass1 = ColorBlend2TexturesPixelShader<false>;

} // namespace orvo_shader
