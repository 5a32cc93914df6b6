#pragma once

#include <ozm_shaderlib/BasicColorEffects.h>

#include <orvo/ParameterPtr.h>

#include <cstdint>

namespace ozm_shaderlib {

// A separable blur of the input texture in two full-screen passes: the
// horizontal one replaces a pooled intermediate picture, the vertical one
// adds onto the output texture. The owner sets the output texture and the
// sizes directly; without an output texture of its own the effect draws
// nothing, since the default texture is shared by every unset material.
class EffectGaussianBlur final : public EffectFrame<EffectGaussianBlur> {
public:
    static constexpr uint32_t kClassID = 0xE23A0C00u;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "EffectGaussianBlur"; }

    EffectGaussianBlur(const EffectGaussianBlur& other) : EffectFrame() { FinishCopy(other); }
    EffectGaussianBlur& operator=(const EffectGaussianBlur& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~EffectGaussianBlur() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    void DefineTechnique0(orvo::RenderTask* task);
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_inputTexture, other.m_inputTexture);
        visit(self.m_outputTexture, other.m_outputTexture);
        VisitMaterial(self.m_material, other.m_material, visit);
        visit(self.m_texCoordMatrix, other.m_texCoordMatrix);
        visit(self.m_texWidth, other.m_texWidth);
        visit(self.m_texHeight, other.m_texHeight);
    }

    orvo::TEXREF m_inputTexture;
    orvo::TEXREF m_outputTexture; // set by the owner
    orvo::MATERIAL m_material;
    orvo::F32_4x4 m_texCoordMatrix;
    orvo::F32 m_texWidth;  // set by the owner
    orvo::F32 m_texHeight; // set by the owner

protected:
    friend class orvo::ResourceParameterized;
    EffectGaussianBlur() { FinishConstruction(); }
    void DefineParameters() override;

private:
    bool m_missingOutputReported = false;
};

// The depth-of-field composite of a sharp and a blurred picture, chosen per
// pixel from the depth data. Lists no parameter: the owner sets the six
// textures and the interpolation factor.
class EffectOutFocus final : public EffectFrame<EffectOutFocus> {
public:
    static constexpr uint32_t kClassID = 0xE23B0C0Fu;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "EffectOutFocus"; }

    EffectOutFocus(const EffectOutFocus& other) : EffectFrame() { FinishCopy(other); }
    EffectOutFocus& operator=(const EffectOutFocus& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~EffectOutFocus() override = default;

    const char* GetClassName() const override { return "EffectOutFocus"; }
    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    void DefineTechnique0(orvo::RenderTask* task);
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_source, other.m_source);
        visit(self.m_blurredSource, other.m_blurredSource);
        visit(self.m_depthData, other.m_depthData);
        visit(self.m_alphaLookup, other.m_alphaLookup);
        visit(self.m_sourceDepth, other.m_sourceDepth);
        visit(self.m_destinationDepth, other.m_destinationDepth);
        VisitMaterial(self.m_material, other.m_material, visit);
        visit(self.m_texCoordMatrix, other.m_texCoordMatrix);
        visit(self.m_factor, other.m_factor);
    }

    orvo::TEXREF m_source;
    orvo::TEXREF m_blurredSource;
    orvo::TEXREF m_depthData;
    orvo::TEXREF m_alphaLookup;
    orvo::TEXREF m_sourceDepth;
    orvo::TEXREF m_destinationDepth;
    orvo::MATERIAL m_material;
    orvo::F32_4x4 m_texCoordMatrix;
    orvo::F32 m_factor;

protected:
    friend class orvo::ResourceParameterized;
    EffectOutFocus() { FinishConstruction(); }
    void DefineParameters() override;
};

// Averages three copies of one texture, each through its own coordinate
// matrix: in one pass of three stages, two passes or three additive passes
// as the device and the stage limit allow, or as a single alpha blit.
class Effect_HazeBlur final : public EffectFrame<Effect_HazeBlur> {
public:
    static constexpr uint32_t kClassID = 0x5970008Eu;
    static constexpr uint32_t kVersion = 2;
    static const char* EditionName() { return "Effect haze blur"; }

    Effect_HazeBlur(const Effect_HazeBlur& other) : EffectFrame() { FinishCopy(other); }
    Effect_HazeBlur& operator=(const Effect_HazeBlur& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_HazeBlur() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        for (int i = 0; i < 3; ++i)
            visit(self.m_matrix[i], other.m_matrix[i]);
        visit(self.m_texture, other.m_texture);
        visit(self.m_blurAlpha, other.m_blurAlpha);
        visit(self.m_resultInColor, other.m_resultInColor);
        visit(self.m_constant, other.m_constant);
        visit(self.m_useSuppliedConstant, other.m_useSuppliedConstant);
        visit(self.m_blitOnMultiPass, other.m_blitOnMultiPass);
        visit(self.m_maxStages, other.m_maxStages);
    }

    orvo::F32_4x4 m_matrix[3];
    orvo::TEXREF m_texture;
    orvo::BOOL m_blurAlpha;
    orvo::BOOL m_resultInColor;
    orvo::COLOR_U32_PTR m_constant;
    orvo::BOOL m_useSuppliedConstant;
    orvo::BOOL m_blitOnMultiPass;
    orvo::S32 m_maxStages;

protected:
    friend class orvo::ResourceParameterized;
    Effect_HazeBlur() { FinishConstruction(); }
    void DefineParameters() override;
};

} // namespace ozm_shaderlib
