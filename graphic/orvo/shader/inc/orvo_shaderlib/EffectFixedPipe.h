#pragma once

#include <orvo_shaderlib/BuiltInEffect.h>

#include <orvo/Material.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterEnum.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Texture.h>

#include <cstdint>

namespace orvo_shader {

// The generic effects that expose the whole fixed-function pipeline: `P`
// passes, each with its own material, constant colour and frame-buffer
// blend, of `S` texture stages each, every stage with every setting the
// fixed pipeline knows. Only resource data names them, by class id.
//
// Per-pass members hold P elements; per-stage members P × S, stage s of pass
// p at p × S + s. Ids come in blocks of 10000: pass p's header at
// B = p × (S + 1) × 10000, its stage s at B + (s + 1) × 10000. The list
// nests a section per pass and, inside it, one per stage, since the names
// repeat from pass to pass and stage to stage.
template <uint8_t P, uint8_t S, uint32_t ClassID, class Names>
class EffectFixedPipe final : public BuiltInEffect<EffectFixedPipe<P, S, ClassID, Names>> {
    static_assert(P >= 1 && P <= 4 && S >= 1 && S <= 4, "one to four passes of one to four stages");

public:
    static constexpr uint8_t kPassCount = P;
    static constexpr uint8_t kStageCount = S;
    static constexpr uint32_t kClassID = ClassID;
    static constexpr uint32_t kVersion = 3;
    static constexpr const char* kEditionName = Names::kName;

    // The id block of pass `pass`'s header, and of its stage `stage`.
    static constexpr uint32_t PassBlock(uint32_t pass) { return pass * (S + 1u) * 10000u; }
    static constexpr uint32_t StageBlock(uint32_t pass, uint32_t stage)
    {
        return PassBlock(pass) + (stage + 1u) * 10000u;
    }
    // The index of a stage's element in the per-stage members.
    static constexpr uint32_t StageIndex(uint32_t pass, uint32_t stage) { return pass * S + stage; }

    orvo::Effect::Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // Whether pass 0 blends with the frame buffer; later passes do not count.
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    // Per pass.
    orvo::MATERIAL m_materials[P];
    orvo::COLOR_U32 m_constantColors[P];
    orvo::OUTPUTBLENDARG m_blendSrc[P];
    orvo::OUTPUTBLENDOP m_blendOp[P];
    orvo::OUTPUTBLENDARG m_blendDst[P];
    // Per stage.
    orvo::TEXREF m_textures[P * S];
    orvo::S32 m_texCoordIds[P * S];
    orvo::TEXCOORDMODE m_texCoordModes[P * S];
    orvo::BOOL m_texCoordProjected[P * S];
    orvo::F32_4x4 m_texCoordMatrices[P * S];
    orvo::TEXTUREADDRESSMODE m_addressU[P * S];
    orvo::TEXTUREADDRESSMODE m_addressV[P * S];
    orvo::TEXTUREADDRESSMODE m_addressW[P * S];
    orvo::TEXTUREFILTERTYPE m_minFilters[P * S];
    orvo::TEXTUREFILTERTYPE m_magFilters[P * S];
    orvo::TEXTUREFILTERTYPE m_mipFilters[P * S];
    orvo::TEXTUREARGUMENT m_colorArg1[P * S];
    orvo::TEXTUREARGUMENT m_colorArg2[P * S];
    orvo::TEXTUREARGUMENT m_colorArg3[P * S];
    orvo::TEXTUREOP m_colorOps[P * S];
    orvo::BOOL m_colorArg1AlphaReplicate[P * S];
    orvo::BOOL m_colorArg1Complement[P * S];
    orvo::BOOL m_colorArg2AlphaReplicate[P * S];
    orvo::BOOL m_colorArg2Complement[P * S];
    orvo::BOOL m_colorArg3AlphaReplicate[P * S];
    orvo::BOOL m_colorArg3Complement[P * S];
    orvo::TEXTUREARGUMENT m_alphaArg1[P * S];
    orvo::TEXTUREARGUMENT m_alphaArg2[P * S];
    orvo::TEXTUREARGUMENT m_alphaArg3[P * S];
    orvo::TEXTUREOP m_alphaOps[P * S];
    orvo::BOOL m_alphaArg1AlphaReplicate[P * S];
    orvo::BOOL m_alphaArg1Complement[P * S];
    orvo::BOOL m_alphaArg2AlphaReplicate[P * S];
    orvo::BOOL m_alphaArg2Complement[P * S];
    orvo::BOOL m_alphaArg3AlphaReplicate[P * S];
    orvo::BOOL m_alphaArg3Complement[P * S];
    orvo::TEXTUREARGUMENT m_resultArgs[P * S];
    orvo::BOOL m_resultArgAlphaReplicate[P * S];
    orvo::BOOL m_resultArgComplement[P * S];
    orvo::COLOR_U32 m_stageConstantColors[P * S];
    orvo::F32_2x2 m_bumpEnvMatrices[P * S];
    orvo::F32 m_bumpLuminanceScales[P * S];
    orvo::F32 m_bumpLuminanceOffsets[P * S];

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override;

private:
    friend class orvo::ResourceParameterized;
    EffectFixedPipe();
    ~EffectFixedPipe() override = default;

    void DefineStageParameters(uint32_t pass, uint32_t stage);
};

// The sixteen instantiations: passes, stages, class id.
#define ORVO_SHADER_FIXED_PIPE_EFFECTS(X) \
    X(1, 1, 0x42700115u) \
    X(1, 2, 0x42700116u) \
    X(1, 3, 0x42700117u) \
    X(1, 4, 0x42700118u) \
    X(2, 1, 0x42700119u) \
    X(2, 2, 0x4270011Au) \
    X(2, 3, 0x4270011Bu) \
    X(2, 4, 0x4270011Cu) \
    X(3, 1, 0x4270011Du) \
    X(3, 2, 0x4270011Eu) \
    X(3, 3, 0x4270011Fu) \
    X(3, 4, 0x42700120u) \
    X(4, 1, 0x42700121u) \
    X(4, 2, 0x42700122u) \
    X(4, 3, 0x42700123u) \
    X(4, 4, 0x42700124u)

#define ORVO_SHADER_DECLARE_FIXED_PIPE(P, S, ID)                                                                   \
    struct EffectFixedPipe_##P##Pass_##S##Stage_StringHolder {                                                      \
        static constexpr const char kName[] = "EffectFixedPipe_" #P "Pass_" #S "Stage";                             \
    };                                                                                                              \
    using EffectFixedPipe_##P##Pass_##S##Stage =                                                                    \
        EffectFixedPipe<P, S, ID, EffectFixedPipe_##P##Pass_##S##Stage_StringHolder>;                               \
    extern template class EffectFixedPipe<P, S, ID, EffectFixedPipe_##P##Pass_##S##Stage_StringHolder>;

ORVO_SHADER_FIXED_PIPE_EFFECTS(ORVO_SHADER_DECLARE_FIXED_PIPE)

#undef ORVO_SHADER_DECLARE_FIXED_PIPE

} // namespace orvo_shader
