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

// A normal map dotted with a light direction (packed as a colour), times
// the base texture. A device without dot3 but with two texture stages or
// more draws the base texture times the lit colour instead.
//
// The members are an interface, in this order.
class Effect_Dot3BumpWithBase final : public BuiltInEffect<Effect_Dot3BumpWithBase> {
public:
    static constexpr uint32_t kClassID = 0x4270014Au;
    static constexpr uint32_t kVersion = 3;
    static constexpr const char* kEditionName = "Effect dot3 bump with base texture";

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // The blend test with the base texture.
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    orvo::MATERIAL m_material;
    orvo::TEXREF m_baseTexture;
    orvo::S32 m_baseTexCoordId;
    orvo::TEXREF m_bumpTexture;
    orvo::S32 m_bumpTexCoordId;
    orvo::COLOR_U32 m_lightDirection;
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
    Effect_Dot3BumpWithBase();
    ~Effect_Dot3BumpWithBase() override = default;
};

} // namespace orvo_shader
