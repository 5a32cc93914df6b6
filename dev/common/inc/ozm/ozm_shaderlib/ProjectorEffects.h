/*
 * Declares two multi-texture effects: one throws a spot texture through two projected stages, the
 * other draws light volumes with up to three textures. Each keeps its settings in public parameter
 * members, and a single VisitParameters list pairs those members between two objects. The
 * constructors first let the members come into being and then hand over to the EffectFrame base,
 * through FinishConstruction for a new effect and FinishCopy for a copy. DefineEffect describes
 * the drawing for a render task and technique number.
 */
#pragma once

#include <ozm_shaderlib/BasicColorEffects.h>

#include <cstdint>

namespace ozm_shaderlib {

// Throws a spot texture onto geometry: two stages whose coordinates come
// from camera-space positions through two projection matrices, the spot
// texture modulated by a second texture. Only the spot texture is listed;
// the owner writes every other member directly.
class EffectProjector final : public EffectFrame<EffectProjector> {
public:
    static constexpr uint32_t kClassID = 0x457005B6u;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "Projector Effect"; }

    // The base is built with its default constructor and the members start as defaults, so nothing
    // is copied until FinishCopy runs in the body. A member added later is not copied by the
    // language here.
    EffectProjector(const EffectProjector& other) : EffectFrame() { FinishCopy(other); }
    EffectProjector& operator=(const EffectProjector& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~EffectProjector() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // A fixed answer: it looks at neither the task nor the blend members, so choosing other blend
    // factors does not change it.
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        // The material is a group of parameters, so it goes through its own helper instead of a
        // single visit call.
        VisitMaterial(self.m_material, other.m_material, visit);
        visit(self.m_blendSrc, other.m_blendSrc);
        visit(self.m_blendOp, other.m_blendOp);
        visit(self.m_blendDst, other.m_blendDst);
        // The bound must equal the array sizes below. Stages are visited whole, stage 0 before
        // stage 1, which gives 2 × 9 = 18 visits after the three blend members.
        for (int s = 0; s < 2; ++s) {
            visit(self.m_texture[s], other.m_texture[s]);
            visit(self.m_texCoordId[s], other.m_texCoordId[s]);
            visit(self.m_projection[s], other.m_projection[s]);
            visit(self.m_colorOp[s], other.m_colorOp[s]);
            visit(self.m_alphaOp[s], other.m_alphaOp[s]);
            visit(self.m_addressU[s], other.m_addressU[s]);
            visit(self.m_addressV[s], other.m_addressV[s]);
            visit(self.m_filter[s], other.m_filter[s]);
            visit(self.m_texCoordMode[s], other.m_texCoordMode[s]);
        }
    }

    orvo::MATERIAL m_material;
    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;
    orvo::TEXREF m_texture[2];
    orvo::S32 m_texCoordId[2];
    orvo::F32_4x4 m_projection[2];
    orvo::TEXTUREOP m_colorOp[2];
    orvo::TEXTUREOP m_alphaOp[2];
    orvo::TEXTUREADDRESSMODE m_addressU[2];
    orvo::TEXTUREADDRESSMODE m_addressV[2];
    orvo::TEXTUREFILTERTYPE m_filter[2];
    orvo::TEXCOORDMODE m_texCoordMode[2];

protected:
    friend class orvo::ResourceParameterized;
    // Called from this body because the members exist by then and virtual calls reach this class;
    // neither holds inside the base's constructor.
    EffectProjector() { FinishConstruction(); }
    void DefineParameters() override;
};

// Volumetric-light geometry drawn two-sided with two noise textures and a
// shadow texture; a device with fewer than three stages leaves out the
// second noise.
class EffectVolumetricLight final : public EffectFrame<EffectVolumetricLight> {
public:
    static constexpr uint32_t kClassID = 0x427001AFu;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "Volumetric Light"; }

    EffectVolumetricLight(const EffectVolumetricLight& other) : EffectFrame() { FinishCopy(other); }
    EffectVolumetricLight& operator=(const EffectVolumetricLight& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~EffectVolumetricLight() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return true; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        VisitMaterial(self.m_material, other.m_material, visit);
        visit(self.m_blendSrc, other.m_blendSrc);
        visit(self.m_blendOp, other.m_blendOp);
        visit(self.m_blendDst, other.m_blendDst);
        visit(self.m_lighting, other.m_lighting);
        // Three stages of five members give 15 visits. The loop covers all three even where the
        // device draws with fewer, so the list does not depend on the hardware.
        for (int s = 0; s < 3; ++s) {
            visit(self.m_texCoordId[s], other.m_texCoordId[s]);
            visit(self.m_texCoordMatrix[s], other.m_texCoordMatrix[s]);
            visit(self.m_texture[s], other.m_texture[s]);
            visit(self.m_colorOp[s], other.m_colorOp[s]);
            visit(self.m_alphaOp[s], other.m_alphaOp[s]);
        }
    }

    orvo::MATERIAL m_material;
    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;
    orvo::BOOL m_lighting;
    // Addressing, filter and generation mode have no members here, unlike in EffectProjector, so a
    // user of this effect cannot set them per stage.
    orvo::S32 m_texCoordId[3];
    orvo::F32_4x4 m_texCoordMatrix[3];
    orvo::TEXREF m_texture[3];
    orvo::TEXTUREOP m_colorOp[3];
    orvo::TEXTUREOP m_alphaOp[3];

protected:
    friend class orvo::ResourceParameterized;
    EffectVolumetricLight() { FinishConstruction(); }
    void DefineParameters() override;
};

} // namespace ozm_shaderlib
