/*
 * Declares five material effects that plug into the EffectFrame template, from a plain colour to a
 * projected background drawn through a mask. Each one keeps its inputs as public members and lists
 * them in a static VisitParameters, which hands a visitor the matching members of two objects pair
 * by pair. Construction, copying and assignment go through the frame's FinishConstruction,
 * FinishCopy and AssignFrom, so the classes themselves copy no member by name. The default
 * constructors are protected, with orvo::ResourceParameterized as a friend, so other code cannot
 * create a fresh effect directly.
 */
#pragma once

#include <ozm_shaderlib/EffectFrame.h>

#include <orvo/Material.h>
#include <orvo/ParameterEnum.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Texture.h>

#include <cstdint>

namespace ozm_shaderlib {

// A lit or unlit material colour without any texture, blended into the frame
// buffer as its three blend members say.
class Effect_0Tex final : public EffectFrame<Effect_0Tex> {
public:
    static constexpr uint32_t kClassID = 0x457005AEu;
    static constexpr uint32_t kVersion = 2;
    static const char* EditionName() { return "Effect no texture"; }

    // The base is default-constructed rather than copied, and the members start from their own
    // default initialisation; the source object comes in through FinishCopy alone.
    Effect_0Tex(const Effect_0Tex& other) : EffectFrame() { FinishCopy(other); }
    Effect_0Tex& operator=(const Effect_0Tex& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_0Tex() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // The answer is worked out in a separate body that receives the task, while the other four
    // effects here return a constant.
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    // Self and Other are separate template types, so one object may be const while the other is
    // written. A new member must be added here as well, or the visitor never receives it.
    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        // The material goes through VisitMaterial instead of straight to the visitor. The visitor
        // is passed on as an lvalue, not forwarded, because the same object is called again for
        // the members below.
        VisitMaterial(self.m_material, other.m_material, visit);
        visit(self.m_blendSrc, other.m_blendSrc);
        visit(self.m_blendOp, other.m_blendOp);
        visit(self.m_blendDst, other.m_blendDst);
        visit(self.m_lighting, other.m_lighting);
    }

    orvo::MATERIAL m_material;
    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;
    orvo::BOOL m_lighting;

protected:
    friend class orvo::ResourceParameterized;
    // Called from this body because the members exist by now and virtual calls reach this class's
    // overrides; neither would hold inside the base constructor.
    Effect_0Tex() { FinishConstruction(); }
    void DefineParameters() override;
};

// Writes one value into the colour channels and takes the alpha from a
// texture; the framework renders panels into a depth texture with it. It
// lists no parameter: its owner sets the value and the texture directly.
class Effect_ConstantColor final : public EffectFrame<Effect_ConstantColor> {
public:
    static constexpr uint32_t kClassID = 0x812005AEu;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "Effect that render only the color"; }

    Effect_ConstantColor(const Effect_ConstantColor& other) : EffectFrame() { FinishCopy(other); }
    Effect_ConstantColor& operator=(const Effect_ConstantColor& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_ConstantColor() override = default;

    // The text has no underscore and so differs from the C++ class name; code that compares names
    // must use this spelling. The other effects here do not override the method.
    const char* GetClassName() const override { return "EffectConstantColor"; }
    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    void DefineTechnique0(orvo::RenderTask* task);
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    // The value and the texture, which the owner sets directly, are visited too, along with the
    // material and the coordinate matrix, so a visitor that works on pairs reaches the whole state
    // declared below.
    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        VisitMaterial(self.m_material, other.m_material, visit);
        visit(self.m_texCoordMatrix, other.m_texCoordMatrix);
        visit(self.m_value, other.m_value);
        visit(self.m_sourceTexture, other.m_sourceTexture);
    }

    orvo::MATERIAL m_material;
    orvo::F32_4x4 m_texCoordMatrix;
    orvo::F32 m_value;
    orvo::TEXREF m_sourceTexture;

protected:
    friend class orvo::ResourceParameterized;
    Effect_ConstantColor() { FinishConstruction(); }
    void DefineParameters() override;
};

// A texture turned into a grey picture by a pixel-shader program.
class Effect_AlphaToGreyscale final : public EffectFrame<Effect_AlphaToGreyscale> {
public:
    static constexpr uint32_t kClassID = 0x5970001Eu;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "Alpha to greyscale color"; }

    Effect_AlphaToGreyscale(const Effect_AlphaToGreyscale& other) : EffectFrame() { FinishCopy(other); }
    Effect_AlphaToGreyscale& operator=(const Effect_AlphaToGreyscale& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_AlphaToGreyscale() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // Constant true: neither the texture nor the task is consulted, so a fully opaque texture
    // gives the same answer.
    bool IsSemiTransparent(orvo::RenderTask*) override { return true; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_texture, other.m_texture);
    }

    orvo::TEXREF m_texture;

protected:
    friend class orvo::ResourceParameterized;
    Effect_AlphaToGreyscale() { FinishConstruction(); }
    void DefineParameters() override;
};

// A colour texture drawn with the alpha of a second, mask texture.
class Effect_BlendWithMask final : public EffectFrame<Effect_BlendWithMask> {
public:
    // Differs from the id of Effect_0Tex (0x457005AE) in the last two digits alone, so the two are
    // easily confused when copied.
    static constexpr uint32_t kClassID = 0x45700595u;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "Effect Blend With Mask"; }

    Effect_BlendWithMask(const Effect_BlendWithMask& other) : EffectFrame() { FinishCopy(other); }
    Effect_BlendWithMask& operator=(const Effect_BlendWithMask& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_BlendWithMask() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return true; }

    // The pairs come in a fixed order, colour before mask. Both members have the same type, so
    // swapping the two calls would still compile while changing the order a visitor sees.
    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_colorTexture, other.m_colorTexture);
        visit(self.m_maskTexture, other.m_maskTexture);
    }

    orvo::TEXREF m_colorTexture;
    orvo::TEXREF m_maskTexture;

protected:
    friend class orvo::ResourceParameterized;
    Effect_BlendWithMask() { FinishConstruction(); }
    void DefineParameters() override;
};

// A background texture projected from the screen and drawn through a mask:
// the background's coordinates come from camera-space positions through the
// projection matrix, and the mask's alpha multiplies the background's.
class Effect_ExtractLayer final : public EffectFrame<Effect_ExtractLayer> {
public:
    static constexpr uint32_t kClassID = 0x49C001E8u;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "Extract Layer Effect"; }

    Effect_ExtractLayer(const Effect_ExtractLayer& other) : EffectFrame() { FinishCopy(other); }
    Effect_ExtractLayer& operator=(const Effect_ExtractLayer& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_ExtractLayer() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // Constant false, although the mask's alpha takes part in the result; the answer does not
    // follow the textures or m_colorOp.
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    // Here the mask comes before the background, the reverse of the colour-then-mask order in
    // Effect_BlendWithMask. The projection matrix is visited as well, even though its value comes
    // from the owner.
    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_maskTexture, other.m_maskTexture);
        visit(self.m_backgroundTexture, other.m_backgroundTexture);
        visit(self.m_projectionMatrix, other.m_projectionMatrix);
        visit(self.m_colorOp, other.m_colorOp);
    }

    orvo::TEXREF m_maskTexture;
    orvo::TEXREF m_backgroundTexture;
    orvo::F32_4x4 m_projectionMatrix; // set by the owner
    orvo::TEXTUREOP m_colorOp;

protected:
    friend class orvo::ResourceParameterized;
    // The projection matrix is not set in this constructor by name; the owner has to supply it
    // before the background's coordinates can be meaningful.
    Effect_ExtractLayer() { FinishConstruction(); }
    void DefineParameters() override;
};

} // namespace ozm_shaderlib
