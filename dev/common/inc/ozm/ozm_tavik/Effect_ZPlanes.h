#pragma once

#include <ozm_shaderlib/EffectFrame.h>

#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>
#include <orvo/Texture.h>

#include <cstdint>

namespace tavik {

// Opaque red in colour, the texture's alpha in alpha: the depth image's
// alpha reaches the alpha test, the red shows the planes where colour may
// be written.
class PixelShader_RedToAlpha : public orvo::PixelShader {
public:
    explicit PixelShader_RedToAlpha(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_texture = nullptr;
    orvo::S32* m_texCoordId = nullptr;
};

// The effect of the z-planes: writes the depth image's alpha, tested by the
// z-planes render method, and an opaque red that shows the planes when the
// method lets colour through. One pass, no blending.
class Effect_ZPlanes final : public ozm_shaderlib::EffectFrame<Effect_ZPlanes> {
public:
    static constexpr uint32_t kClassID = 0x49C00777u;
    static constexpr uint32_t kVersion = 1;
    static const char* EditionName() { return "Effect z-planes"; }

    Effect_ZPlanes(const Effect_ZPlanes& other) : EffectFrame() { FinishCopy(other); }
    Effect_ZPlanes& operator=(const Effect_ZPlanes& other)
    {
        AssignFrom(other);
        return *this;
    }
    ~Effect_ZPlanes() override = default;

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask*) override { return false; }

    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit)
    {
        visit(self.m_texture, other.m_texture);
        visit(self.m_texCoordId, other.m_texCoordId);
    }

    orvo::TEXREF m_texture;
    // The primitive's coordinate set the texture is read with.
    orvo::S32 m_texCoordId;

protected:
    friend class orvo::ResourceParameterized;
    Effect_ZPlanes() { FinishConstruction(); }
    void DefineParameters() override;
};

} // namespace tavik
