#pragma once

#include <ozm_shaderlib/EffectFrame.h>

#include <orvo/ParameterEnum.h>
#include <orvo/ParameterPtr.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Texture.h>

#include <cstdint>

namespace ozm_shaderlib {

// The game's lightmap material: a base texture darkened by up to three
// modulate lightmaps (base × (1 − Σ lightmap × factor)) and brightened by
// the additive ones (+ Σ lightmap × factor). Slots 0 .. M − 1 hold the
// modulate lightmaps, the next A slots the additive ones. One pass when the
// device has four stages, multiply-add and per-stage constants; else a
// composition of passes over two stages, summing several modulate lightmaps
// in a scratch target first. The framework sets the members directly, so
// their order and types are part of the interface; the lightmap textures
// carry the "blend factor" names and the packed factors the "lightmap
// texture" names, as stored resources name them.
class Effect_ColorBlendLightmapModulateAdd : public EffectFrame<Effect_ColorBlendLightmapModulateAdd> {
public:
    static constexpr uint32_t kClassID = 0x4C800A5Eu;
    static constexpr uint32_t kVersion = 2;
    static const char* EditionName() { return "Effect color blend lightmap Modulate and Add"; }

    Effect_ColorBlendLightmapModulateAdd(const Effect_ColorBlendLightmapModulateAdd& other) : EffectFrame()
    {
        FinishCopy(other);
    }
    Effect_ColorBlendLightmapModulateAdd& operator=(const Effect_ColorBlendLightmapModulateAdd& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_ColorBlendLightmapModulateAdd() override = default;

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_texCoordId, other.m_texCoordId);
        visit(self.m_baseTexture, other.m_baseTexture);
        visit(self.m_outputBlendSrc, other.m_outputBlendSrc);
        visit(self.m_outputBlendDst, other.m_outputBlendDst);
        visit(self.m_modulateLightmapCount, other.m_modulateLightmapCount);
        visit(self.m_additiveLightmapCount, other.m_additiveLightmapCount);
        for (int k = 0; k < 3; ++k)
            visit(self.m_lightmapTextures[k], other.m_lightmapTextures[k]);
        for (int k = 0; k < 3; ++k)
            visit(self.m_lightmapFactors[k], other.m_lightmapFactors[k]);
        for (int k = 0; k < 3; ++k)
            visit(self.m_lightmapFactorsF32[k], other.m_lightmapFactorsF32[k]);
        visit(self.m_hasAlpha, other.m_hasAlpha);
    }

    orvo::S32 m_texCoordId;
    orvo::TEXREF m_baseTexture;
    orvo::OUTPUTBLENDARG m_outputBlendSrc;
    orvo::OUTPUTBLENDARG m_outputBlendDst;
    orvo::S32 m_modulateLightmapCount;
    orvo::S32 m_additiveLightmapCount;
    orvo::TEXREF m_lightmapTextures[3];
    orvo::COLOR_U32_PTR m_lightmapFactors[3];
    orvo::COLOR_F32_4_PTR m_lightmapFactorsF32[3];
    orvo::BOOL m_hasAlpha;

protected:
    friend class orvo::ResourceParameterized; // Create constructs through it
    Effect_ColorBlendLightmapModulateAdd() { FinishConstruction(); }

private:
    void DefineParameters() override;
    orvo::Effect::Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // Always: the final blend mixes with what lies behind.
    bool IsSemiTransparent(orvo::RenderTask*) override { return true; }
};

} // namespace ozm_shaderlib
