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

// A textured, lit surface darkened by one light map weighted per channel by
// a blend factor: D x B x (1 - F x L) in colour, D_alpha x B_alpha in alpha,
// blended into the frame buffer by the output blend parameters. The light
// map is always clamped. Drawn in one pass of three stages, or in two passes
// (the darkened texture, then the lighting multiplied in) where the device
// samples two textures per pass at most.
class Effect_ColorBlendLightmap1 final : public BuiltInEffect<Effect_ColorBlendLightmap1> {
public:
    static constexpr uint32_t kClassID = 0x4C100007u;
    static constexpr uint32_t kVersion = 3;
    static constexpr const char* kEditionName = "Effect color blend lightmap 1";

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // The blend transparency test on the base texture; light maps are not
    // tested.
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    // Set directly by the framework: the order is part of the interface.
    orvo::MATERIAL m_material;
    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;
    orvo::TEXREF m_baseTexture;
    orvo::TEXREF m_lightmapTexture1;
    orvo::COLOR_U32 m_lightmapBlendFactor1;
    orvo::S32 m_texCoordId;
    orvo::TEXTUREADDRESSMODE m_addressU;
    orvo::TEXTUREADDRESSMODE m_addressV;

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override;

private:
    friend class orvo::ResourceParameterized;
    Effect_ColorBlendLightmap1();
    ~Effect_ColorBlendLightmap1() override = default;
};

// The stages of the darkening: the weighted light map, the base texture
// times its complement, then (with `Lit`) the diffuse colour multiplied in.
template <bool Lit>
class ColorBlendLightmap1PixelShader : public orvo::PixelShader {
public:
    explicit ColorBlendLightmap1PixelShader(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~ColorBlendLightmap1PixelShader() override = default;

    void DefineShader() override;

    orvo::TEXREF* m_baseTexture = nullptr;
    orvo::TEXREF* m_lightmapTexture1 = nullptr;
    orvo::COLOR_U32* m_lightmapBlendFactor1 = nullptr;
    orvo::S32* m_baseTexCoordId = nullptr;
    orvo::S32* m_lightmapTexCoordId = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressU = nullptr;
    orvo::TEXTUREADDRESSMODE* m_addressV = nullptr;
};

extern template class ColorBlendLightmap1PixelShader<true>;
extern template class ColorBlendLightmap1PixelShader<false>;

// The darkening lit in its third stage, for the one-pass layout.
using PixelShader_ColorBlendLightmap1 = ColorBlendLightmap1PixelShader<true>;
// The darkening alone, for the first pass of the two-pass layout.
using PixelShader_ColorBlendLightmap1_Pass1 = ColorBlendLightmap1PixelShader<false>;

} // namespace orvo_shader
