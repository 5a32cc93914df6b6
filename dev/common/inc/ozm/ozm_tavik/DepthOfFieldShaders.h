/*
 * Declares the shader effects the depth of field draws its full-screen passes with, and the pixel
 * stages that compute them. EffectZLerp writes the focus texture, blending two reference depths,
 * and EffectZConst can fill such a reference with one fixed depth. EffectAlphaLUT turns the focus
 * texture and the curve array into a sharpness per depth, which EffectOutFocus reads at each
 * pixel's depth to weigh the sharp picture against the one EffectBlur softened. The effects hold
 * the parameters, while the pixel stages mostly hold pointers to parameters. The factory knows the
 * classes only between RegisterDepthOfFieldEffects and UnregisterDepthOfFieldEffects.
 */
#pragma once

#include <ozm_shaderlib/EffectFrame.h>

#include <orvo/Material.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>

#include <cstdint>

namespace tavik {

// The effect classes of the depth of field's passes. They register with the
// rendering core's factory while the depth of field is enabled. Each draws
// one pass that replaces the target (source ONE, ADD, destination ZERO).

// The final mix: sharp and blurred pictures weighted per pixel by the
// sharpness the look-up result gives the pixel's depth; "debug_mode" 1 and 2
// show debug views instead (a change compiles the effect again).
class EffectOutFocus final : public ozm_shaderlib::EffectFrame<EffectOutFocus> {
public:
    // Identifies the class by number; the five ids in this header all differ, and a class added
    // beside them needs one of its own.
    static constexpr uint32_t kClassID = 0x29A056EEu;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "EffectOutFocus"; }

    // The base is default-constructed, not copied, and the members start at their defaults too, so
    // whatever the copy takes from `other` has to come through FinishCopy.
    EffectOutFocus(const EffectOutFocus& other) : EffectFrame() { FinishCopy(other); }
    EffectOutFocus& operator=(const EffectOutFocus& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~EffectOutFocus() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // The pass overwrites the target without blending, so nothing behind it shows through,
    // whatever alpha it writes.
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    // Hands the visitor the same parameter of two objects at a time. Self and Other are separate
    // types so that one side may be const. A parameter member added to the class must be added
    // here as well, or whatever works through this walk will pass over it.
    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_textureZ, other.m_textureZ);
        visit(self.m_textureAlphaLUT, other.m_textureAlphaLUT);
        visit(self.m_sharp, other.m_sharp);
        visit(self.m_blurred, other.m_blurred);
        // The visitor is passed on as an lvalue, not forwarded, because it is used again on the
        // next line.
        ozm_shaderlib::VisitMaterial(self.m_material, other.m_material, visit);
        visit(self.m_debugMode, other.m_debugMode);
    }

    orvo::TEXREF m_textureZ;
    // Indexed by depth, not by screen position: the value read from m_textureZ is the coordinate
    // into this one.
    orvo::TEXREF m_textureAlphaLUT;
    orvo::TEXREF m_sharp;
    orvo::TEXREF m_blurred;
    orvo::MATERIAL m_material;
    orvo::S32 m_debugMode;

protected:
    // The class is final, so protected shuts out everyone but friends. Friendship is not
    // inherited, so each effect class has to grant it again for the base to reach the constructor
    // and DefineParameters.
    friend class orvo::ResourceParameterized;
    EffectOutFocus();
    void DefineParameters() override;
};

// Four taps of one texture, 1.5 texels left, right, above and below.
class EffectBlur final : public ozm_shaderlib::EffectFrame<EffectBlur> {
public:
    static constexpr uint32_t kClassID = 0x18A056EEu;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "EffectBlur"; }

    EffectBlur(const EffectBlur& other) : EffectFrame() { FinishCopy(other); }
    EffectBlur& operator=(const EffectBlur& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~EffectBlur() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_texture, other.m_texture);
        ozm_shaderlib::VisitMaterial(self.m_material, other.m_material, visit);
    }

    // Must not be the texture being drawn into: sampling the current render target is undefined,
    // so blurring more than once needs another buffer in between.
    orvo::TEXREF m_texture;
    orvo::MATERIAL m_material;

protected:
    friend class orvo::ResourceParameterized;
    EffectBlur();
    void DefineParameters() override;
};

// The constant colour everywhere, the diffuse alpha.
class EffectZConst final : public ozm_shaderlib::EffectFrame<EffectZConst> {
public:
    static constexpr uint32_t kClassID = 0x29A056CCu;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "EffectZConst"; }

    EffectZConst(const EffectZConst& other) : EffectFrame() { FinishCopy(other); }
    EffectZConst& operator=(const EffectZConst& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~EffectZConst() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_constant, other.m_constant);
        ozm_shaderlib::VisitMaterial(self.m_material, other.m_material, visit);
    }

    // Supplies the colour only. Filling all four channels with one depth, as ZConstRenderer does,
    // therefore also needs the diffuse alpha set to that depth; depth 128, for example, is
    // 128/255, about 0.502, in each.
    orvo::COLOR_U32 m_constant;
    orvo::MATERIAL m_material;

protected:
    friend class orvo::ResourceParameterized;
    EffectZConst();
    void DefineParameters() override;
};

// The curve array looked up at (scene depth, focus depth) of the focus
// texture: the sharpness weight per scene depth.
class EffectAlphaLUT final : public ozm_shaderlib::EffectFrame<EffectAlphaLUT> {
public:
    static constexpr uint32_t kClassID = 0x4570067Au;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "EffectAlphaLUT"; }

    EffectAlphaLUT(const EffectAlphaLUT& other) : EffectFrame() { FinishCopy(other); }
    EffectAlphaLUT& operator=(const EffectAlphaLUT& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~EffectAlphaLUT() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_focusTexture, other.m_focusTexture);
        visit(self.m_curveArray, other.m_curveArray);
        ozm_shaderlib::VisitMaterial(self.m_material, other.m_material, visit);
    }

    // Carries both coordinates of the look-up: its alpha is the ramp of scene depths and its
    // colour the current focus depth.
    orvo::TEXREF m_focusTexture;
    orvo::TEXREF m_curveArray;
    orvo::MATERIAL m_material;

protected:
    friend class orvo::ResourceParameterized;
    EffectAlphaLUT();
    void DefineParameters() override;
};

// t × from + (1 − t) × to in colour, t being the constant's red; the alpha
// is the diffuse alpha.
class EffectZLerp final : public ozm_shaderlib::EffectFrame<EffectZLerp> {
public:
    static constexpr uint32_t kClassID = 0x45700679u;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "EffectZLerp"; }

    EffectZLerp(const EffectZLerp& other) : EffectFrame() { FinishCopy(other); }
    EffectZLerp& operator=(const EffectZLerp& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~EffectZLerp() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_from, other.m_from);
        visit(self.m_to, other.m_to);
        visit(self.m_constant, other.m_constant);
        visit(self.m_texCoordFrom, other.m_texCoordFrom);
        visit(self.m_texCoordTo, other.m_texCoordTo);
        ozm_shaderlib::VisitMaterial(self.m_material, other.m_material, visit);
    }

    orvo::TEXREF m_from;
    orvo::TEXREF m_to;
    // Red is the share of m_from, so a move from the old focus to the new one runs from 1 down to
    // 0. With from 0.2, to 0.8 and red 0.25, the result is 0.25 × 0.2 + 0.75 × 0.8 = 0.65.
    orvo::COLOR_U32 m_constant;
    orvo::S32 m_texCoordFrom;
    orvo::S32 m_texCoordTo;
    orvo::MATERIAL m_material;

protected:
    friend class orvo::ResourceParameterized;
    EffectZLerp();
    void DefineParameters() override;
};

// --- Their pixel stages ----------------------------------------------------

class PixelShaderOutFocus : public orvo::PixelShader {
public:
    explicit PixelShaderOutFocus(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    // The pointers start null and must be set before DefineShader uses them. They refer to
    // parameters owned elsewhere, which have to outlive that use.
    orvo::TEXREF* m_textureZ = nullptr;
    orvo::TEXREF* m_textureAlphaLUT = nullptr;
    orvo::TEXREF* m_sharp = nullptr;
    orvo::TEXREF* m_blurred = nullptr;
    // A plain value, unlike the pointers above: the stage is defined for one mode, which is why
    // another mode needs another compile.
    int32_t m_debugMode = 0;
};

// Pixel stage of EffectBlur; its one input is the picture that all four taps read.
class PixelShaderBlur : public orvo::PixelShader {
public:
    explicit PixelShaderBlur(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_texture = nullptr;
};

// Pixel stage of EffectZConst; it samples no texture.
class PixelShaderZConst : public orvo::PixelShader {
public:
    explicit PixelShaderZConst(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::COLOR_U32* m_constant = nullptr;
};

// Pixel stage of EffectAlphaLUT. The read is dependent: the focus texture has to be sampled first,
// since its result is the coordinate into the curve array.
class PixelShaderAlphaLUT : public orvo::PixelShader {
public:
    explicit PixelShaderAlphaLUT(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_focusTexture = nullptr;
    orvo::TEXREF* m_curveArray = nullptr;
};

// Pixel stage of EffectZLerp. ZLerpRenderer uses that effect for two separate writes, the ramp
// into alpha and the blended focus into colour, so a change to either output here affects one of
// them.
class PixelShaderZLerp : public orvo::PixelShader {
public:
    explicit PixelShaderZLerp(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_from = nullptr;
    orvo::TEXREF* m_to = nullptr;
    orvo::COLOR_U32* m_constant = nullptr;
    orvo::S32* m_texCoordFrom = nullptr;
    orvo::S32* m_texCoordTo = nullptr;
};

// Registers the five classes (out of focus, blur, constant, look-up, lerp)
// with the factory, or takes them out again and forgets their parameter
// lists.
void RegisterDepthOfFieldEffects();
// Once this has run, the factory can make these effects again only after another
// RegisterDepthOfFieldEffects.
void UnregisterDepthOfFieldEffects();

} // namespace tavik
