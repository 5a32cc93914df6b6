#pragma once

// What the four bump effects share: their base-texture parameters, the
// capabilities they choose their programme by, and how their shaders point
// at their members (the same names in every effect).

#include <orvo_shaderlib/EffectFrame.h>
#include <orvo_shaderlib/ParameterGroups.h>
#include <orvo_shaderlib/PixelShader_BumpWithBase.h>
#include <orvo_shaderlib/PixelShaders.h>

#include <orvo/Configuration.h>

#include <cstdint>

namespace orvo_shader::bump {

// The identifiers of "base texture", its coordinate identifier and its two
// address modes.
struct BaseIds {
    uint32_t m_texture;
    uint32_t m_texCoordId;
    uint32_t m_addressU;
    uint32_t m_addressV;
};

// The base texture with its coordinate identifier and address modes,
// described together although the address modes are the last members.
template <class Effect>
void DefineBase(Effect& effect, BaseIds ids)
{
    DefineTexture(effect.m_baseTexture, &effect, "base texture", ids.m_texture);
    DefineTexCoordId(effect.m_baseTexCoordId, &effect, "base texture's texture coordinate id", ids.m_texCoordId);
    DefineAddressMode(effect.m_baseAddressU, &effect, "base texture's address mode U", ids.m_addressU);
    DefineAddressMode(effect.m_baseAddressV, &effect, "base texture's address mode V", ids.m_addressV);
}

template <class Effect>
void DefineBumpTexture(Effect& effect, const char* name, uint32_t textureId, uint32_t texCoordId)
{
    DefineTexture(effect.m_bumpTexture, &effect, name, textureId);
    DefineTexCoordId(effect.m_bumpTexCoordId, &effect, "bump texture's texture coordinate id", texCoordId);
}

// The 2 x 2 bump matrix, the identity by default, read live.
void DefineBumpMatrix(orvo::F32_2x2& matrix, orvo::ResourceParameterized* owner, uint32_t id);
// A luminance scale or offset: 0 by default, the whole float range, read live.
void DefineLuminance(orvo::F32& value, orvo::ResourceParameterized* owner, const char* name, uint32_t id);

// The single lit pass of a device that cannot bump: the base texture
// combined with the lit colour by `op` in colour and alpha, blended by the
// effect's output blend. `where` stays the effect's own position.
template <class Effect>
void BasePass(const EffectFrame& frame, orvo::VertexShader& vertexShader, orvo::RenderTask* task, Effect& effect,
              orvo::TEXTUREOP& op, EffectFrame::Where where = EffectFrame::Where::Current())
{
    PixelShader_1Tex shader(task);
    shader.m_texture = &effect.m_baseTexture;
    shader.m_colorOp = &op;
    shader.m_alphaOp = &op;
    shader.m_texCoordId = &effect.m_baseTexCoordId;
    shader.m_addressU = &effect.m_baseAddressU;
    shader.m_addressV = &effect.m_baseAddressV;
    frame.LitPass(vertexShader, shader, task, effect.m_blendSrc, effect.m_blendOp, effect.m_blendDst, where);
}

// Every member but the environment texture, operation and mode, which the
// caller chooses.
template <class Shader, class Effect>
void PointAtBump(Shader& shader, Effect& effect)
{
    shader.m_baseTexture = &effect.m_baseTexture;
    shader.m_bumpTexture = &effect.m_bumpTexture;
    shader.m_bumpMatrix = &effect.m_bumpMatrix;
    shader.m_baseTexCoordId = &effect.m_baseTexCoordId;
    shader.m_bumpTexCoordId = &effect.m_bumpTexCoordId;
    shader.m_baseAddressU = &effect.m_baseAddressU;
    shader.m_baseAddressV = &effect.m_baseAddressV;
}

// Every member, the environment ones at the effect's single environment
// texture, operation and mode.
template <class Shader, class Effect>
void PointAtEnvBump(Shader& shader, Effect& effect)
{
    PointAtBump(shader, effect);
    shader.m_envTexture = &effect.m_envTexture;
    shader.m_envColorOp = &effect.m_envColorOp;
    shader.m_envTexCoordMode = &effect.m_envTexCoordMode;
}

// The device capabilities the bump effects choose their programme by, read
// from the configuration when a task compiles.
struct Caps {
    bool m_env = false;
    bool m_envLuminance = false;
    bool m_dot3 = false;
    uint32_t m_textureStages = 0;

    static Caps Read();
};

} // namespace orvo_shader::bump
