#pragma once

#include <orvo_shaderlib/BuiltInEffect.h>

#include <orvo/Material.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/Texture.h>
#include <orvo/ParameterValue.h>

#include <cstdint>

namespace orvo_shader {

// One texture multiplied by the lit material colour, in colour and alpha, in
// one pass blended by the output blend parameters. The framework also
// creates it directly and sets its members (one-texture materials).
class Effect_1Tex_Modulate final : public BuiltInEffect<Effect_1Tex_Modulate> {
public:
    static constexpr uint32_t kClassID = 0x4270010Du;
    static constexpr uint32_t kVersion = 3;
    static constexpr const char* kEditionName = "Effect 1 texture modulate";

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    // Set directly by the framework: the order is part of the interface.
    orvo::MATERIAL m_material;
    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;
    orvo::TEXREF m_texture;
    orvo::S32 m_texCoordId;
    orvo::TEXTUREADDRESSMODE m_addressU;
    orvo::TEXTUREADDRESSMODE m_addressV;

    static inline orvo::ParameterList ms_parameterList;

    // For quads that lay the texture's texels one to one onto the target's
    // pixels, with the same pixels at about half the cost on a software
    // rasteriser: the texture is point-sampled (bilinear filtering would read
    // each texel alone anyway), and while the material's emitted colour is
    // white (which lights every vertex white) its colour is taken as it is
    // rather than multiplied by one, and at alpha 1 its alpha likewise. Read
    // when the effect is defined: set it before the effect's first draw.
    void SetTexelCopy(bool texelCopy) { m_texelCopy = texelCopy; }
    bool IsTexelCopy() const { return m_texelCopy; }

protected:
    void DefineParameters() override;

private:
    friend class orvo::ResourceParameterized;
    Effect_1Tex_Modulate();
    ~Effect_1Tex_Modulate() override = default;

    bool m_texelCopy = false;
};

} // namespace orvo_shader
