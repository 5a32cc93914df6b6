#pragma once

#include <orvo/Material.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterPtr.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>
#include <orvo/Texture.h>

#include <base/Matrix44.h>

namespace ozm_shaderlib {

// The shaders of the lightmap and shadow effects. Each lives on the stack of
// one DefineEffect; its members point at the effect's parameters or at the
// caller's temporaries, are set before UseShader and are owned by nobody
// here. Every stage clamps its coordinates on all three axes.

// The material of the lightmap passes: white emitted light and nothing
// else, so the vertex colour is opaque white whatever the lights.
struct UnlitWhiteMaterial {
    UnlitWhiteMaterial();
    orvo::MATERIAL m_material;
    orvo::F32_4x4 m_identity{oxa::Matrix44::Identity};
};

// What the device offers the lightmap effects, from the configuration's
// capability keys, read when an effect is compiled.
struct LightmapCaps {
    static LightmapCaps Read();
    uint32_t textureStages = 0;
    bool multiplyAdd = false;
    bool perStageConstant = false;
    bool directxPixelShaders = false;
};

// Opaque white in place of a colour pointer that points at nothing: the
// compiler reads a bound pointer at every replay.
orvo::COLOR_U32_PTR& WhiteIfUnset(orvo::COLOR_U32_PTR& color);
orvo::COLOR_F32_4_PTR& WhiteIfUnset(orvo::COLOR_F32_4_PTR& color);

// texture × constant (colour) and the given alpha operation over (diffuse,
// texture).
class PixelShader_ConstantOpTexture : public orvo::PixelShader {
public:
    explicit PixelShader_ConstantOpTexture(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_texture = nullptr;
    orvo::COLOR_U32_PTR* m_constantColor = nullptr;
    orvo::TEXTUREOP* m_alphaOp = nullptr;
    orvo::TEXTUREOP* m_colorOp = nullptr;
    orvo::S32* m_texCoordId = nullptr;
};

// first × its constant + second × the vertex colour, in two stages.
class PixelShader_Add_2_Lightmaps_Mul_Add : public orvo::PixelShader {
public:
    explicit PixelShader_Add_2_Lightmaps_Mul_Add(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_lightmap1 = nullptr;
    orvo::TEXREF* m_lightmap2 = nullptr;
    orvo::COLOR_U32_PTR* m_constantColor1 = nullptr;
    orvo::S32* m_texCoordId = nullptr;
};

// Unlit vertices whose colour is the given emissive colour.
class VertexShaderConstantInEmissive : public orvo::VertexShader {
public:
    explicit VertexShaderConstantInEmissive(orvo::RenderTask* task) : orvo::VertexShader(task) {}
    void DefineShader() override;

    orvo::COLOR_F32_4_PTR* m_emissive = nullptr;
};

// base × (1 − lightmap × constant) (modulate form) or lightmap × constant
// (additive form); alpha from the base or from the vertices.
class PixelShader_ColorBlendLightmapModulate_ModDiffuse : public orvo::PixelShader {
public:
    explicit PixelShader_ColorBlendLightmapModulate_ModDiffuse(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_baseTexture = nullptr;
    orvo::TEXREF* m_lightmap = nullptr;
    orvo::COLOR_U32_PTR* m_constantColor = nullptr;
    orvo::S32* m_baseTexCoordId = nullptr;
    orvo::S32* m_lightmapTexCoordId = nullptr;
    bool m_alphaFromBase = true;
    bool m_modulate = true;
};

// first × (1 − second) with the first texture's alpha.
class PixelShader_Tex1MulCompTex2 : public orvo::PixelShader {
public:
    explicit PixelShader_Tex1MulCompTex2(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_texture1 = nullptr;
    orvo::TEXREF* m_texture2 = nullptr;
    orvo::S32* m_texCoordId1 = nullptr;
    orvo::S32* m_texCoordId2 = nullptr;
};

// base + lightmap × constant; alpha from the base or from the vertices.
class PixelShader_Base_1_Additive : public orvo::PixelShader {
public:
    explicit PixelShader_Base_1_Additive(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::TEXREF* m_lightmap = nullptr;
    orvo::TEXREF* m_baseTexture = nullptr;
    orvo::COLOR_U32_PTR* m_constantColor = nullptr;
    orvo::S32* m_texCoordId = nullptr;
    bool m_alphaFromBase = true;
};

// One pass of up to four stages: base × (1 − Σ modulate lightmaps ×
// factors) + Σ additive lightmaps × factors, with the base's alpha, through
// per-stage constants and multiply-add.
class PixelShaderLightmap_FP_4Tex_MulAdd_ConstPerStage : public orvo::PixelShader {
public:
    explicit PixelShaderLightmap_FP_4Tex_MulAdd_ConstPerStage(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::S32* m_modulateCount = nullptr;
    orvo::S32* m_stageCount = nullptr;
    orvo::COLOR_U32_PTR* m_factors[3] = {};
    orvo::TEXREF* m_lightmaps[3] = {};
    orvo::TEXREF* m_baseTexture = nullptr;
    orvo::S32* m_texCoordId = nullptr;
};

// The same formula through an assembly pixel shader of the game data, one
// file per (modulate, additive) pair: the factors in constant registers
// 0 .. n − 1, the base in sampler 0, the lightmaps in samplers 1 .. n.
// Windows branch only; the default shader when the file does not load.
class PixelShaderLightmap_ASM_ModAdd : public orvo::PixelShader {
public:
    explicit PixelShaderLightmap_ASM_ModAdd(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    void DefineShader() override;

    orvo::S32* m_lightmapCount = nullptr;
    orvo::S32* m_modulateCount = nullptr;
    orvo::S32* m_additiveCount = nullptr;
    orvo::COLOR_U32_PTR* m_factors[3] = {};
    orvo::TEXREF* m_lightmaps[3] = {};
    orvo::TEXREF* m_baseTexture = nullptr;
    orvo::S32* m_texCoordId = nullptr;
};

// The assembly file of a (modulate, additive) pair.
oxa::BasicString LightmapAsmFileName(int32_t modulateCount, int32_t additiveCount);

} // namespace ozm_shaderlib
