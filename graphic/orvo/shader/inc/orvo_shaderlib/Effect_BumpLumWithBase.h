#pragma once

#include <orvo_shaderlib/BuiltInEffect.h>

#include <orvo/Material.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Texture.h>

#include <cstdint>

namespace orvo_shader {

// Environment-mapped bump over a lit base texture, the environment also
// scaled by the bump texture's luminance (times a scale, plus an offset).
// A device with plain bump mapping only draws it without the luminance; one
// without bump mapping draws the base texture combined with the lit colour
// by "env color op".
//
// The members are an interface, in this order.
class Effect_BumpLumWithBase final : public BuiltInEffect<Effect_BumpLumWithBase> {
public:
    static constexpr uint32_t kClassID = 0x42700147u;
    static constexpr uint32_t kVersion = 2;
    static constexpr const char* kEditionName = "Effect bump luminance with base texture";

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // The blend test with the base texture.
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    orvo::MATERIAL m_material;
    orvo::TEXREF m_baseTexture;
    orvo::S32 m_baseTexCoordId;
    orvo::TEXREF m_bumpTexture;
    orvo::S32 m_bumpTexCoordId;
    orvo::TEXREF m_envTexture;
    orvo::F32_2x2 m_bumpMatrix;
    orvo::F32 m_bumpLuminanceScale;
    orvo::F32 m_bumpLuminanceOffset;
    orvo::TEXTUREOP m_envColorOp;
    orvo::TEXCOORDMODE m_envTexCoordMode;
    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;
    orvo::TEXTUREADDRESSMODE m_baseAddressU;
    orvo::TEXTUREADDRESSMODE m_baseAddressV;

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override;

private:
    friend class orvo::ResourceParameterized;
    Effect_BumpLumWithBase();
    ~Effect_BumpLumWithBase() override = default;
};

} // namespace orvo_shader
