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

// A lit base texture darkened by 2 light maps, each weighted by its own
// blend factor: the weighted maps are first added together into a pooled
// scratch target, one full-target quad per map, and the surface is then
// drawn once times one minus that composite. Where the sum reaches white
// the surface is black. Every draw of a task redraws the composite before
// the surface samples it.
//
// The members are an interface: the framework sets the textures, the
// blend factors, the blend mode and the material directly, in this order.
class Effect_ColorBlendLightmap2 final : public BuiltInEffect<Effect_ColorBlendLightmap2> {
public:
    static constexpr uint32_t kClassID = 0x416003A9u;
    static constexpr uint32_t kVersion = 3;
    static constexpr const char* kEditionName = "Effect color blend lightmap 2";
    static constexpr uint32_t kLightmapCount = 2;


    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // The blend test with the base texture; the light maps are not tested.
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    orvo::MATERIAL m_material;
    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;
    orvo::TEXREF m_baseTexture;
    orvo::TEXREF m_lightmapTexture1;
    orvo::COLOR_U32 m_lightmapBlendFactor1;
    orvo::TEXREF m_lightmapTexture2;
    orvo::COLOR_U32 m_lightmapBlendFactor2;
    orvo::S32 m_texCoordId;
    orvo::TEXTUREADDRESSMODE m_addressU;
    orvo::TEXTUREADDRESSMODE m_addressV;

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override;

private:
    friend class orvo::ResourceParameterized;
    Effect_ColorBlendLightmap2();
    ~Effect_ColorBlendLightmap2() override = default;
};

} // namespace orvo_shader
