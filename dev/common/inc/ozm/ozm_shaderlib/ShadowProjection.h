/*
 * Declares three shadow effects and the shaders that describe their passes. The first computes the
 * darkened surface in one pass. The other two split the same formula: one yields lightmap ×
 * (colour − mask), the other base × (1 − lightmap), so feeding the first result in as the second's
 * lightmap gives the one-pass result. The effects hold the parameters, while the shaders hold only
 * pointers and flags that must be filled in before use. With base 0.8, lightmap 0.5, colour 1 and
 * mask 0.2, both routes give 0.8 × (1 − 0.4) = 0.48.
 */
#pragma once

#include <ozm_shaderlib/EffectFrame.h>

#include <orvo/ParameterEnum.h>
#include <orvo/ParameterPtr.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>
#include <orvo/Texture.h>

#include <cstdint>

namespace ozm_shaderlib {

// The shadow effects: a surface darkened by a shadow projected from a
// light's point of view. The projected texture's stage takes camera-space
// positions as projected coordinates, through the vertex shader's texture
// matrix for that stage. The framework sets the members directly, so their
// order and types are part of the interface.

// base × (1 − lightmap × (light colour − projected mask)) in one pass on a
// device with four stages; in debug mode the shadow term alone. With fewer
// stages nothing is drawn: the framework picks another shadow technique.
class Effect_ShadowProjection : public EffectFrame<Effect_ShadowProjection> {
public:
    static constexpr uint32_t kClassID = 0x59700095u;
    static constexpr uint32_t kVersion = 2;
    static const char* EditionName() { return "Effect shadow"; }

    // Base and members are default-constructed first, then FinishCopy takes over from the body,
    // when virtual calls already reach this class.
    Effect_ShadowProjection(const Effect_ShadowProjection& other) : EffectFrame() { FinishCopy(other); }
    Effect_ShadowProjection& operator=(const Effect_ShadowProjection& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_ShadowProjection() override = default;

    // Self and Other are separate template types, so one list can serve a writable object paired
    // with a const one. A parameter left out of it is invisible to whatever walks the list.
    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_projectionMatrix, other.m_projectionMatrix);
        visit(self.m_texture, other.m_texture);
        visit(self.m_lightmap, other.m_lightmap);
        visit(self.m_mask, other.m_mask);
        visit(self.m_cstOff, other.m_cstOff);
        visit(self.m_debug, other.m_debug);
        visit(self.m_outputBlendSrc, other.m_outputBlendSrc);
        visit(self.m_outputBlendDst, other.m_outputBlendDst);
    }

    orvo::F32_4x4 m_projectionMatrix;
    orvo::TEXREF m_texture;
    orvo::TEXREF m_lightmap;
    orvo::TEXREF m_mask;
    // A floating-point colour, because it has to match m_emissive of
    // VertexShader_ShadowProjection4Tex; the light colour enters this pass through the vertices
    // and not as a stage constant. Where the mask equals this colour the difference is zero and
    // the base keeps its full brightness.
    orvo::COLOR_F32_4_PTR m_cstOff;
    orvo::BOOL m_debug;
    // Only the two factors can be chosen; there is no member for the blend operation.
    orvo::OUTPUTBLENDARG m_outputBlendSrc;
    orvo::OUTPUTBLENDARG m_outputBlendDst;

protected:
    friend class orvo::ResourceParameterized;
    Effect_ShadowProjection() { FinishConstruction(); }

private:
    // Private here, so code that holds the concrete type cannot call these overrides by name;
    // calls arrive through the base's virtual functions.
    void DefineParameters() override;
    orvo::Effect::Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }
};

// lightmap × (light-set colour − mask), the mask projected or not,
// replacing the target's colour.
class Effect_ShadowProjectedMaskWithLightset : public EffectFrame<Effect_ShadowProjectedMaskWithLightset> {
public:
    static constexpr uint32_t kClassID = 0x59700096u;
    static constexpr uint32_t kVersion = 2;
    static const char* EditionName() { return "Effect_ShadowProjectedMaskWithLightset"; }

    Effect_ShadowProjectedMaskWithLightset(const Effect_ShadowProjectedMaskWithLightset& other) : EffectFrame()
    {
        FinishCopy(other);
    }
    Effect_ShadowProjectedMaskWithLightset& operator=(const Effect_ShadowProjectedMaskWithLightset& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_ShadowProjectedMaskWithLightset() override = default;

    // There are no blend members to visit, since the result replaces the target's colour.
    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_projectionMatrix, other.m_projectionMatrix);
        visit(self.m_isProjecting, other.m_isProjecting);
        visit(self.m_lightmap, other.m_lightmap);
        visit(self.m_mask, other.m_mask);
        visit(self.m_cstOff, other.m_cstOff);
    }

    orvo::F32_4x4 m_projectionMatrix;
    orvo::BOOL m_isProjecting;
    orvo::TEXREF m_lightmap;
    orvo::TEXREF m_mask;
    // Packed 32 bits, unlike the floating-point m_cstOff of Effect_ShadowProjection, because this
    // one has the type of the pixel shader's m_constantColor.
    orvo::COLOR_U32_PTR m_cstOff;

protected:
    friend class orvo::ResourceParameterized;
    Effect_ShadowProjectedMaskWithLightset() { FinishConstruction(); }

private:
    void DefineParameters() override;
    orvo::Effect::Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }
};

// base × (1 − lightmap), the lightmap projected, scaled to half size or
// sampled plainly.
class Effect_ShadowProjectedLightmapWithColor : public EffectFrame<Effect_ShadowProjectedLightmapWithColor> {
public:
    static constexpr uint32_t kClassID = 0x59700097u;
    static constexpr uint32_t kVersion = 2;
    static const char* EditionName() { return "Effect_ShadowProjectedLightmapWithColor"; }

    Effect_ShadowProjectedLightmapWithColor(const Effect_ShadowProjectedLightmapWithColor& other) : EffectFrame()
    {
        FinishCopy(other);
    }
    Effect_ShadowProjectedLightmapWithColor& operator=(const Effect_ShadowProjectedLightmapWithColor& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_ShadowProjectedLightmapWithColor() override = default;

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_projectionMatrix, other.m_projectionMatrix);
        visit(self.m_isProjecting, other.m_isProjecting);
        visit(self.m_isScalingLightmap, other.m_isScalingLightmap);
        visit(self.m_texture, other.m_texture);
        visit(self.m_lightmap, other.m_lightmap);
        visit(self.m_outputBlendSrc, other.m_outputBlendSrc);
        visit(self.m_outputBlendDst, other.m_outputBlendDst);
    }

    orvo::F32_4x4 m_projectionMatrix;
    // Two flags select among three ways of sampling the lightmap; with both false it is sampled
    // plainly.
    orvo::BOOL m_isProjecting;
    orvo::BOOL m_isScalingLightmap;
    orvo::TEXREF m_texture;
    orvo::TEXREF m_lightmap;
    orvo::OUTPUTBLENDARG m_outputBlendSrc;
    orvo::OUTPUTBLENDARG m_outputBlendDst;

protected:
    friend class orvo::ResourceParameterized;
    Effect_ShadowProjectedLightmapWithColor() { FinishConstruction(); }

private:
    void DefineParameters() override;
    orvo::Effect::Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }
};

// The four-stage vertices of Effect_ShadowProjection: colour = the light
// colour, stage 0 through the projection, the others untransformed.
class VertexShader_ShadowProjection4Tex : public orvo::VertexShader {
public:
    explicit VertexShader_ShadowProjection4Tex(orvo::RenderTask* task) : orvo::VertexShader(task) {}
    void DefineShader() override;

    // Both pointers start null and nothing in this class's declaration fills them, so the user
    // must set them before the shader is described. What they point at has to outlive that use.
    orvo::COLOR_F32_4_PTR* m_emissive = nullptr;
    orvo::F32_4x4* m_projection = nullptr;
};

// The pixel half of the one-pass shadow. It has no member for the light colour, which arrives as
// the vertex colour from VertexShader_ShadowProjection4Tex, so the two shaders have to be used
// together.
class PixelShader_ShadowProjection4Tex : public orvo::PixelShader {
public:
    explicit PixelShader_ShadowProjection4Tex(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_baseTexture = nullptr;
    orvo::TEXREF* m_lightmap = nullptr;
    orvo::TEXREF* m_mask = nullptr;
    // Points at a parameter, whereas the m_projecting flags of the two shaders below are plain
    // values.
    orvo::BOOL* m_debug = nullptr;
};

// Combines its inputs as lightmap × (constant − mask). For example, lightmap 0.5, constant 1 and
// mask 0.25 give 0.375, and a mask equal to the constant gives 0, meaning no darkening in the
// later base × (1 − lightmap) step.
class PixelShader_ProjectedMaskWithLightset : public orvo::PixelShader {
public:
    explicit PixelShader_ProjectedMaskWithLightset(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_mask = nullptr;
    orvo::TEXREF* m_lightmap = nullptr;
    orvo::COLOR_U32_PTR* m_constantColor = nullptr;
    // A plain bool with no link to the effect's m_isProjecting: it keeps the value it was given,
    // and a later change of the parameter does not reach it. The default is projected.
    bool m_projecting = true;
};

// Darkens the base by the complement of the lightmap: base 0.8 and lightmap 0.25 give 0.8 × 0.75 =
// 0.6, and a black lightmap leaves the base as it is. There is no flag for the half-size case, so
// this shader cannot tell it from plain sampling.
class PixelShader_ProjectedLightmapWithColor : public orvo::PixelShader {
public:
    explicit PixelShader_ProjectedLightmapWithColor(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_lightmap = nullptr;
    orvo::TEXREF* m_baseTexture = nullptr;
    // The default is the opposite of the one in PixelShader_ProjectedMaskWithLightset, so set it
    // explicitly when moving code between the two.
    bool m_projecting = false;
};

} // namespace ozm_shaderlib
