#pragma once

#include <ozm_shaderlib/EffectFrame.h>

#include <orvo/Material.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>
#include <orvo/Texture.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace tavik {

// The effect classes the full-screen passes compile. Each registers with the
// rendering core's factory while the after effect that uses it is enabled.

// Two textures mixed by the diffuse alpha: the first modulated by the
// diffuse colour, the second blended over it. One pass, no blending.
class Effect_Blend_2_Textures final : public ozm_shaderlib::EffectFrame<Effect_Blend_2_Textures> {
public:
    static constexpr uint32_t kClassID = 0x49C05641u;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "Effect 2 texture"; }

    Effect_Blend_2_Textures(const Effect_Blend_2_Textures& other) : EffectFrame() { FinishCopy(other); }
    Effect_Blend_2_Textures& operator=(const Effect_Blend_2_Textures& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_Blend_2_Textures() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_texture1, other.m_texture1);
        visit(self.m_texture2, other.m_texture2);
        ozm_shaderlib::VisitMaterial(self.m_material, other.m_material, visit);
    }

    orvo::TEXREF m_texture1;
    orvo::TEXREF m_texture2;
    orvo::MATERIAL m_material;

protected:
    friend class orvo::ResourceParameterized;
    Effect_Blend_2_Textures() { FinishConstruction(); }
    void DefineParameters() override;
};

// The texture times four times the emitted intensity of the material,
// blended towards white by the material's alpha. One pass, no blending.
class Effect_Fade_Intensity final : public ozm_shaderlib::EffectFrame<Effect_Fade_Intensity> {
public:
    static constexpr uint32_t kClassID = 0x49C00155u;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "Effect 1 texture"; }

    Effect_Fade_Intensity(const Effect_Fade_Intensity& other) : EffectFrame() { FinishCopy(other); }
    Effect_Fade_Intensity& operator=(const Effect_Fade_Intensity& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_Fade_Intensity() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_texture, other.m_texture);
        ozm_shaderlib::VisitMaterial(self.m_material, other.m_material, visit);
    }

    orvo::TEXREF m_texture;
    orvo::MATERIAL m_material;

protected:
    friend class orvo::ResourceParameterized;
    Effect_Fade_Intensity() { FinishConstruction(); }
    void DefineParameters() override;
};

// The amulet's passes. Each has the display name "Effect 1 texture".

// The picture laid over its grey version with the material's alpha (the
// saturation) as opacity: two passes.
class Effect_Saturation final : public ozm_shaderlib::EffectFrame<Effect_Saturation> {
public:
    static constexpr uint32_t kClassID = 0x49C00168u;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "Effect 1 texture"; }

    Effect_Saturation(const Effect_Saturation& other) : EffectFrame() { FinishCopy(other); }
    Effect_Saturation& operator=(const Effect_Saturation& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_Saturation() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_texture, other.m_texture);
        ozm_shaderlib::VisitMaterial(self.m_material, other.m_material, visit);
        visit(self.m_triplet, other.m_triplet);
    }

    orvo::TEXREF m_texture;
    orvo::MATERIAL m_material;
    orvo::COLOR_U32 m_triplet;

protected:
    friend class orvo::ResourceParameterized;
    Effect_Saturation() { FinishConstruction(); }
    void DefineParameters() override;
};

// A radial zoom blur: the average of "nbBlurPasses" (at most ten) copies of
// the texture scaled about its centre by 0.985 down to 0.85, drawn in
// passes of four, two or one samples as the device allows, added together.
class Effect_MotionBlur final : public ozm_shaderlib::EffectFrame<Effect_MotionBlur> {
public:
    static constexpr uint32_t kClassID = 0x49C00169u;
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kMaxSamples = 10;
    static const char* EditionName() { return "Effect 1 texture"; }

    Effect_MotionBlur(const Effect_MotionBlur& other) : EffectFrame() { FinishCopy(other); }
    Effect_MotionBlur& operator=(const Effect_MotionBlur& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_MotionBlur() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_texture, other.m_texture);
        visit(self.m_nbBlurPasses, other.m_nbBlurPasses);
    }

    // The sample counts of the passes the device allows for `samples`.
    static oxa::Vector<uint32_t> PassSizes(uint32_t samples);

    orvo::TEXREF m_texture;
    orvo::F32 m_nbBlurPasses;

protected:
    friend class orvo::ResourceParameterized;
    Effect_MotionBlur() { FinishConstruction(); }
    void DefineParameters() override;
};

// The blurred picture where its alpha (the mask) is high, the original
// elsewhere, times four times the vertex colour: one pass of three stages,
// or two through an intermediate picture.
class Effect_Intensity final : public ozm_shaderlib::EffectFrame<Effect_Intensity> {
public:
    static constexpr uint32_t kClassID = 0x49C0016Au;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "Effect 1 texture"; }

    Effect_Intensity(const Effect_Intensity& other) : EffectFrame() { FinishCopy(other); }
    Effect_Intensity& operator=(const Effect_Intensity& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_Intensity() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_original, other.m_original);
        visit(self.m_blur, other.m_blur);
    }

    orvo::TEXREF m_original;
    orvo::TEXREF m_blur;

protected:
    friend class orvo::ResourceParameterized;
    Effect_Intensity() { FinishConstruction(); }
    void DefineParameters() override;
};

// The pixel stages of the effects above.
class PixelShader_Blend_2_Textures : public orvo::PixelShader {
public:
    explicit PixelShader_Blend_2_Textures(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_texture1 = nullptr;
    orvo::TEXREF* m_texture2 = nullptr;
};

class PixelShader_Fade_Intensity : public orvo::PixelShader {
public:
    explicit PixelShader_Fade_Intensity(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_texture = nullptr;
};

// Each channel t as 0.5 + 0.5 t, then its luminance in every channel.
class PixelShader_1Tex_Greyscale : public orvo::PixelShader {
public:
    explicit PixelShader_1Tex_Greyscale(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_texture = nullptr;
};

// `m_stages` samples of the texture, each weighted by `m_weight`, summed.
class PixelShader_1Tex_Constant_Alpha : public orvo::PixelShader {
public:
    explicit PixelShader_1Tex_Constant_Alpha(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_texture = nullptr;
    float m_weight = 1.0f;
    uint32_t m_stages = 1;
};

// The blur over the original by the blur's alpha, then times four times the
// diffuse colour; the first part alone, or the second alone on the
// intermediate picture of the first.
class PixelShader_1Tex_Intensity : public orvo::PixelShader {
public:
    explicit PixelShader_1Tex_Intensity(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_original = nullptr;
    orvo::TEXREF* m_blur = nullptr;
    // Only the blend of the two pictures (no tint stage).
    bool m_firstPartOnly = false;
};
using PixelShader_1Tex_Intensity_Part1 = PixelShader_1Tex_Intensity;

class PixelShader_1Tex_Intensity_Part2 : public orvo::PixelShader {
public:
    explicit PixelShader_1Tex_Intensity_Part2(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_intermediate = nullptr;
};

} // namespace tavik
