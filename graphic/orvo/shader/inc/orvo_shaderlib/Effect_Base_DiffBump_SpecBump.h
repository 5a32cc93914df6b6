#pragma once

#include <orvo_shaderlib/BuiltInEffect.h>

#include <orvo/Material.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Texture.h>

#include <cstdint>

namespace orvo {
class FrameBuffer;
class VertexShader;
} // namespace orvo

namespace orvo_shader {

class EffectFrame;

// A lit base texture under two bumped environments: a diffuse one read
// through the camera-space normal, then a specular one read through the
// reflection vector and added to it (scaled by the bump luminance where the
// device offers it). When the effect must blend with what lies behind it,
// both passes are drawn into a pooled frame buffer first, which one screen
// quad then lays over the scene with the output blend parameters. A device
// without bump mapping draws the lit base texture.
//
// The members are an interface, in this order.
class Effect_Base_DiffBump_SpecBump final : public BuiltInEffect<Effect_Base_DiffBump_SpecBump> {
public:
    static constexpr uint32_t kClassID = 0x42700148u;
    static constexpr uint32_t kVersion = 3;
    static constexpr const char* kEditionName = "base texture + diffuse bump + specular bump";

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // The blend test with the base texture.
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    orvo::MATERIAL m_material;
    orvo::TEXREF m_baseTexture;
    orvo::S32 m_baseTexCoordId;
    orvo::TEXREF m_bumpTexture;
    orvo::S32 m_bumpTexCoordId;
    orvo::TEXREF m_diffuseEnvTexture;
    orvo::TEXREF m_specularEnvTexture;
    orvo::F32_2x2 m_bumpMatrix;
    orvo::F32 m_bumpLuminanceScale;
    orvo::F32 m_bumpLuminanceOffset;
    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;
    orvo::TEXTUREADDRESSMODE m_baseAddressU;
    orvo::TEXTUREADDRESSMODE m_baseAddressV;

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override;

private:
    // The two bumped passes, and the composite when the surface blends with
    // what lies behind it.
    Result DefineBumped(const EffectFrame& frame, orvo::RenderTask* task, orvo::VertexShader& vertexShader,
                        bool luminance, orvo::TEXTUREOP& op, orvo::TEXCOORDMODE& mode, orvo::FrameBuffer& frameBuffer);

    friend class orvo::ResourceParameterized;
    Effect_Base_DiffBump_SpecBump();
    ~Effect_Base_DiffBump_SpecBump() override = default;
};

} // namespace orvo_shader
