#pragma once

#include <ozm_shaderlib/EffectFrame.h>

#include <orvo/Material.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>
#include <orvo/Texture.h>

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

// The pixel stages of the two effects above.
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

} // namespace tavik
