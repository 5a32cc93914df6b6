#pragma once

#include <orvo_shaderlib/BuiltInEffect.h>

#include <orvo/Material.h>
#include <orvo/ParameterEnum.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Texture.h>

#include <cstdint>

namespace orvo_shader {

// One lit pass chaining `N` textures, each in its own stage with its own
// texture, coordinate set and matrix, U and V addressing, colour and alpha
// operation and optional projective mapping, blended into the frame buffer
// by the output blend parameters. Stage s's ids are 10000 × (s + 1) and up.
template <uint8_t N, uint32_t ClassID, class Names>
class EffectMultiTexture final : public BuiltInEffect<EffectMultiTexture<N, ClassID, Names>> {
    static_assert(N >= 1 && N <= 4, "one to four textures");

public:
    static constexpr uint8_t kStageCount = N;
    static constexpr uint32_t kClassID = ClassID;
    static constexpr uint32_t kVersion = 1;
    static constexpr const char* kEditionName = Names::kName;

    static constexpr uint32_t StageBlock(uint32_t stage) { return (stage + 1u) * 10000u; }

    orvo::Effect::Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    orvo::MATERIAL m_material;
    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;
    orvo::TEXREF m_textures[N];
    orvo::S32 m_texCoordIds[N];
    orvo::F32_4x4 m_texCoordMatrices[N];
    orvo::TEXTUREOP m_colorOps[N];
    orvo::TEXTUREOP m_alphaOps[N];
    orvo::TEXTUREADDRESSMODE m_addressU[N];
    orvo::TEXTUREADDRESSMODE m_addressV[N];
    orvo::BOOL m_projected[N];

    static inline orvo::ParameterList ms_parameterList;

    // For quads that lay the textures' texels one to one onto the target's
    // pixels, with the same pixels at about half the cost on a software
    // rasteriser: every stage is point-sampled (bilinear filtering would
    // read each texel alone anyway), and while the material's emitted colour
    // is white (which lights every vertex white) the first stage's modulated
    // colour is its texture's colour taken as it is, and at alpha 1 its
    // modulated alpha likewise. Read when the effect is defined: set it
    // before the effect's first draw.
    void SetTexelCopy(bool texelCopy) { m_texelCopy = texelCopy; }
    bool IsTexelCopy() const { return m_texelCopy; }

protected:
    void DefineParameters() override;

private:
    friend class orvo::ResourceParameterized;
    EffectMultiTexture();
    ~EffectMultiTexture() override = default;

    bool m_texelCopy = false;
};

// The four instantiations: textures, class id.
#define ORVO_SHADER_MULTI_TEXTURE_EFFECTS(X)                                                                       \
    X(1, 0x4570059Bu)                                                                                               \
    X(2, 0x4570059Cu)                                                                                               \
    X(3, 0x4570059Du)                                                                                               \
    X(4, 0x4570059Eu)

#define ORVO_SHADER_DECLARE_MULTI_TEXTURE(N, ID)                                                                   \
    struct EffectMultiTexture_##N##Texture_StringHolder {                                                           \
        static constexpr const char kName[] = "EffectMultiTexture_" #N "Texture";                                   \
    };                                                                                                              \
    using EffectMultiTexture_##N##Texture = EffectMultiTexture<N, ID, EffectMultiTexture_##N##Texture_StringHolder>; \
    extern template class EffectMultiTexture<N, ID, EffectMultiTexture_##N##Texture_StringHolder>;

ORVO_SHADER_MULTI_TEXTURE_EFFECTS(ORVO_SHADER_DECLARE_MULTI_TEXTURE)

#undef ORVO_SHADER_DECLARE_MULTI_TEXTURE

} // namespace orvo_shader
