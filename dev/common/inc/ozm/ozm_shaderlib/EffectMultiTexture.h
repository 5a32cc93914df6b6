#pragma once

#include <ozm_shaderlib/EffectFrame.h>

#include <orvo/Material.h>
#include <orvo/ParameterEnum.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/Texture.h>
#include <orvo/ParameterValue.h>

#include <cstdint>

namespace ozm_shaderlib {

// The display name of the multi-texture class of `N` stages. Each is
// writable and read when the library registers its classes, so a program may
// rename a class before it starts the library.
template <uint8_t N>
struct EffectMultiTextureStringHolder {
    static const char* effectName;
    EffectMultiTextureStringHolder& operator=(const EffectMultiTextureStringHolder&) { return *this; }
};
// Each name is defined once, in the library.
template <> const char* EffectMultiTextureStringHolder<1>::effectName;
template <> const char* EffectMultiTextureStringHolder<2>::effectName;
template <> const char* EffectMultiTextureStringHolder<3>::effectName;
template <> const char* EffectMultiTextureStringHolder<4>::effectName;
using EffectMultiTexture_1Texture_StringHolder = EffectMultiTextureStringHolder<1>;
using EffectMultiTexture_2Texture_StringHolder = EffectMultiTextureStringHolder<2>;
using EffectMultiTexture_3Texture_StringHolder = EffectMultiTextureStringHolder<3>;
using EffectMultiTexture_4Texture_StringHolder = EffectMultiTextureStringHolder<4>;

// The game's general-purpose material: one pass combining `N` textures in
// fixed-function stages over a lit or unlit material, drawn one- or
// two-sided, with its own frame-buffer blend. Each stage has its texture,
// coordinate channel, coordinate matrix and generation mode, addressing,
// filter and colour and alpha operations. The framework sets the members
// directly, so their order and types are part of the interface.
template <uint8_t N, uint32_t ClassId, class StringHolder>
class EffectMultiTexture : public EffectFrame<EffectMultiTexture<N, ClassId, StringHolder>> {
    static_assert(N >= 1 && N <= 4, "one to four texture stages");
    using Frame = EffectFrame<EffectMultiTexture<N, ClassId, StringHolder>>;

public:
    static constexpr uint8_t kStageCount = N;
    static constexpr uint32_t kClassID = ClassId;
    static constexpr uint32_t kVersion = 3;
    static const char* EditionName() { return StringHolder::effectName; }

    // The identifiers of a stage's parameters: the stage's block plus these.
    static constexpr uint32_t StageBase(uint32_t stage) { return 10000u * (stage + 1); }
    enum StageParameter : uint32_t {
        STAGE_TEXTURE = 0,
        STAGE_UV_CHANNEL = 1,
        STAGE_ADDRESS_U = 2,
        STAGE_ADDRESS_V = 3,
        STAGE_COLOR_OP = 4,
        STAGE_ALPHA_OP = 5,
        STAGE_FILTER = 6,
        STAGE_MATRIX = 100,
        STAGE_TEXCOORD_MODE = 101,
    };

    EffectMultiTexture(const EffectMultiTexture& other) : Frame() { this->FinishCopy(other); }
    EffectMultiTexture& operator=(const EffectMultiTexture& other)
    {
        this->AssignFrom(other);
        return *this;
    }
    ~EffectMultiTexture() override = default;

    orvo::Effect::Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // Blends with what lies behind when the source factor reads the frame
    // buffer or the destination factor keeps any of it.
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    // Hands `visit` each pair of corresponding parameter members of `self`
    // and `other`, in declaration order.
    template <class Self, class Other, class Visitor>
    static void VisitParameters(Self& self, Other& other, Visitor&& visit);

    orvo::MATERIAL m_material;
    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;
    orvo::BOOL m_twoSided;
    orvo::BOOL m_lighting;
    orvo::TEXREF m_texture[N];
    orvo::S32 m_uvChannel[N];
    orvo::F32_4x4 m_texCoordMatrix[N];
    orvo::TEXTUREOP m_colorOp[N];
    orvo::TEXTUREOP m_alphaOp[N];
    orvo::TEXTUREADDRESSMODE m_addressU[N];
    orvo::TEXTUREADDRESSMODE m_addressV[N];
    orvo::TEXTUREFILTERTYPE m_filter[N];
    orvo::TEXCOORDMODE m_texCoordMode[N];

protected:
    friend class orvo::ResourceParameterized; // Create constructs through it
    EffectMultiTexture() { this->FinishConstruction(); }

    void DefineParameters() override;
};

using EffectMultiTexture_1Texture = EffectMultiTexture<1, 0x457005B0u, EffectMultiTexture_1Texture_StringHolder>;
using EffectMultiTexture_2Texture = EffectMultiTexture<2, 0x457005B1u, EffectMultiTexture_2Texture_StringHolder>;
using EffectMultiTexture_3Texture = EffectMultiTexture<3, 0x457005B2u, EffectMultiTexture_3Texture_StringHolder>;
using EffectMultiTexture_4Texture = EffectMultiTexture<4, 0x457005B3u, EffectMultiTexture_4Texture_StringHolder>;

template <uint8_t N, uint32_t ClassId, class StringHolder>
template <class Self, class Other, class Visitor>
void EffectMultiTexture<N, ClassId, StringHolder>::VisitParameters(Self& self, Other& other, Visitor&& visit)
{
    VisitMaterial(self.m_material, other.m_material, visit);
    visit(self.m_blendSrc, other.m_blendSrc);
    visit(self.m_blendOp, other.m_blendOp);
    visit(self.m_blendDst, other.m_blendDst);
    visit(self.m_twoSided, other.m_twoSided);
    visit(self.m_lighting, other.m_lighting);
    for (uint8_t s = 0; s < N; ++s) {
        visit(self.m_texture[s], other.m_texture[s]);
        visit(self.m_uvChannel[s], other.m_uvChannel[s]);
        visit(self.m_texCoordMatrix[s], other.m_texCoordMatrix[s]);
        visit(self.m_colorOp[s], other.m_colorOp[s]);
        visit(self.m_alphaOp[s], other.m_alphaOp[s]);
        visit(self.m_addressU[s], other.m_addressU[s]);
        visit(self.m_addressV[s], other.m_addressV[s]);
        visit(self.m_filter[s], other.m_filter[s]);
        visit(self.m_texCoordMode[s], other.m_texCoordMode[s]);
    }
}

extern template class EffectMultiTexture<1, 0x457005B0u, EffectMultiTexture_1Texture_StringHolder>;
extern template class EffectMultiTexture<2, 0x457005B1u, EffectMultiTexture_2Texture_StringHolder>;
extern template class EffectMultiTexture<3, 0x457005B2u, EffectMultiTexture_3Texture_StringHolder>;
extern template class EffectMultiTexture<4, 0x457005B3u, EffectMultiTexture_4Texture_StringHolder>;

} // namespace ozm_shaderlib
