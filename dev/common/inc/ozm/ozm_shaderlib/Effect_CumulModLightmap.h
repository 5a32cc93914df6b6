#pragma once

#include <ozm_shaderlib/EffectFrame.h>

#include <orvo/ParameterPtr.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>
#include <orvo/Texture.h>

#include <cstdint>

namespace ozm_shaderlib {

// What the two summing effects share: a coordinate set, a lightmap count
// and three lightmap slots, each with its texture and its colour factor as
// floats and packed. Not registered; the framework sets the members
// directly, so their order and types are part of the interface.
class Effect_CumulModLightmapBase : public orvo::Effect {
public:
    Effect_CumulModLightmapBase() = default;
    // The members start fresh; the concrete class copies their values.
    Effect_CumulModLightmapBase(const Effect_CumulModLightmapBase&) : orvo::Effect() {}
    ~Effect_CumulModLightmapBase() override = default;

    template <class Self, class Other, class Visitor>
    static void VisitBaseParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_texCoordId, other.m_texCoordId);
        visit(self.m_modulateLightmapCount, other.m_modulateLightmapCount);
        for (int k = 0; k < 3; ++k)
            visit(self.m_lightmapTextures[k], other.m_lightmapTextures[k]);
        for (int k = 0; k < 3; ++k)
            visit(self.m_lightmapFactorsF32[k], other.m_lightmapFactorsF32[k]);
        for (int k = 0; k < 3; ++k)
            visit(self.m_lightmapFactors[k], other.m_lightmapFactors[k]);
    }

    orvo::S32 m_texCoordId;
    orvo::S32 m_modulateLightmapCount;
    orvo::TEXREF m_lightmapTextures[3];
    orvo::COLOR_F32_4_PTR m_lightmapFactorsF32[3];
    orvo::COLOR_U32_PTR m_lightmapFactors[3];

protected:
    void DefineParameters() override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }
    // The count as the passes use it: 0 to 3, marked critical.
    int32_t ReadCount();
};

// Writes Σ lightmap × factor over the target's colour.
class Effect_CumulModLightmap : public EffectFrame<Effect_CumulModLightmap, Effect_CumulModLightmapBase> {
    using Frame = EffectFrame<Effect_CumulModLightmap, Effect_CumulModLightmapBase>;

public:
    static constexpr uint32_t kClassID = 0x5970007Au;
    static constexpr uint32_t kVersion = 2;
    static const char* EditionName() { return "Effect cumul mod light map"; }

    Effect_CumulModLightmap(const Effect_CumulModLightmap& other) : Frame() { FinishCopy(other); }
    Effect_CumulModLightmap& operator=(const Effect_CumulModLightmap& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_CumulModLightmap() override = default;

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        VisitBaseParameters(self, other, visit);
    }

    orvo::Effect::Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;

protected:
    friend class orvo::ResourceParameterized;
    Effect_CumulModLightmap() { FinishConstruction(); }
};

// Adds each lightmap on top of the target, weighted by the base texture's
// alpha; the colour factors are not used.
class Effect_CumulModLightmapWithAlpha
    : public EffectFrame<Effect_CumulModLightmapWithAlpha, Effect_CumulModLightmapBase> {
    using Frame = EffectFrame<Effect_CumulModLightmapWithAlpha, Effect_CumulModLightmapBase>;

public:
    static constexpr uint32_t kClassID = 0x59700080u;
    static constexpr uint32_t kVersion = 2;
    static const char* EditionName() { return "Effect cumul mod light map with alpha"; }

    Effect_CumulModLightmapWithAlpha(const Effect_CumulModLightmapWithAlpha& other) : Frame()
    {
        FinishCopy(other);
    }
    Effect_CumulModLightmapWithAlpha& operator=(const Effect_CumulModLightmapWithAlpha& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_CumulModLightmapWithAlpha() override = default;

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        VisitBaseParameters(self, other, visit);
        visit(self.m_baseTexture, other.m_baseTexture);
    }

    orvo::Effect::Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;

    orvo::TEXREF m_baseTexture;

protected:
    friend class orvo::ResourceParameterized;
    Effect_CumulModLightmapWithAlpha() { FinishConstruction(); }
    void DefineParameters() override;
};

// base × (1 − projected texture), then + Σ lightmap × factor. Its
// "modulate lightmap count" counts the lightmaps it adds.
class Effect_LightmapProjectedModAdd : public EffectFrame<Effect_LightmapProjectedModAdd> {
public:
    static constexpr uint32_t kClassID = 0x5970007Cu;
    static constexpr uint32_t kVersion = 2;
    static const char* EditionName() { return "Effect lightmap projected mod add"; }

    Effect_LightmapProjectedModAdd(const Effect_LightmapProjectedModAdd& other) : EffectFrame() { FinishCopy(other); }
    Effect_LightmapProjectedModAdd& operator=(const Effect_LightmapProjectedModAdd& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_LightmapProjectedModAdd() override = default;

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_texCoordId, other.m_texCoordId);
        visit(self.m_baseTexture, other.m_baseTexture);
        visit(self.m_cumulModulate, other.m_cumulModulate);
        visit(self.m_modulateLightmapCount, other.m_modulateLightmapCount);
        for (int k = 0; k < 3; ++k)
            visit(self.m_lightmapTextures[k], other.m_lightmapTextures[k]);
        for (int k = 0; k < 3; ++k)
            visit(self.m_lightmapFactors[k], other.m_lightmapFactors[k]);
        visit(self.m_cameraProjection, other.m_cameraProjection);
    }

    orvo::S32 m_texCoordId;
    orvo::TEXREF m_baseTexture; // set by its owner, not listed
    orvo::TEXREF m_cumulModulate;
    orvo::S32 m_modulateLightmapCount;
    orvo::TEXREF m_lightmapTextures[3];
    orvo::COLOR_U32_PTR m_lightmapFactors[3];
    orvo::F32_4x4 m_cameraProjection;

protected:
    friend class orvo::ResourceParameterized;
    Effect_LightmapProjectedModAdd() { FinishConstruction(); }

private:
    void DefineParameters() override;
    orvo::Effect::Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }
};

// base × (1 − projected texture) with the base's alpha: the projected
// texture through camera-space positions and its stage's texture matrix.
class PixelShader_BlendBaseWithProjectedModulateLightmap : public orvo::PixelShader {
public:
    explicit PixelShader_BlendBaseWithProjectedModulateLightmap(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_baseTexture = nullptr;
    orvo::TEXREF* m_projectedTexture = nullptr;
    orvo::S32* m_texCoordId = nullptr;
};

} // namespace ozm_shaderlib
