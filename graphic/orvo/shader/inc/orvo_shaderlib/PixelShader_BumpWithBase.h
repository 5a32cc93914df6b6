#pragma once

// The environment-mapped bump programmes: a stage of signed offsets (dU, dV)
// shifts, through the bump matrix, the coordinates at which the following
// stage reads an environment texture, which that stage then combines with
// what came before by the environment operation. The "WithBase" programmes
// start with the lit base texture; the "Lum" ones also scale the
// environment by the bump texture's luminance. The members point at
// parameters of the effect or of its DefineEffect and own nothing; all are
// set before the shader is used.

#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Shader.h>

namespace orvo_shader {

// Three stages: base, bump, environment.
class PixelShader_BumpWithBase : public orvo::PixelShader {
public:
    explicit PixelShader_BumpWithBase(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShader_BumpWithBase() override = default;

    void DefineShader() override;

    orvo::TEXREF* m_baseTexture = nullptr;
    orvo::TEXREF* m_bumpTexture = nullptr;
    orvo::TEXREF* m_envTexture = nullptr;
    orvo::F32_2x2* m_bumpMatrix = nullptr;
    orvo::TEXTUREOP* m_envColorOp = nullptr;
    orvo::TEXCOORDMODE* m_envTexCoordMode = nullptr;
    orvo::S32* m_baseTexCoordId = nullptr;
    orvo::S32* m_bumpTexCoordId = nullptr;
    orvo::TEXTUREADDRESSMODE* m_baseAddressU = nullptr;
    orvo::TEXTUREADDRESSMODE* m_baseAddressV = nullptr;
};

// Three stages: base, bump with luminance, environment.
class PixelShader_BumpLumWithBase : public orvo::PixelShader {
public:
    explicit PixelShader_BumpLumWithBase(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShader_BumpLumWithBase() override = default;

    void DefineShader() override;

    orvo::TEXREF* m_baseTexture = nullptr;
    orvo::TEXREF* m_bumpTexture = nullptr;
    orvo::TEXREF* m_envTexture = nullptr;
    orvo::F32_2x2* m_bumpMatrix = nullptr;
    orvo::F32* m_bumpLuminanceScale = nullptr;
    orvo::F32* m_bumpLuminanceOffset = nullptr;
    orvo::TEXTUREOP* m_envColorOp = nullptr;
    orvo::TEXCOORDMODE* m_envTexCoordMode = nullptr;
    orvo::S32* m_baseTexCoordId = nullptr;
    orvo::S32* m_bumpTexCoordId = nullptr;
    orvo::TEXTUREADDRESSMODE* m_baseAddressU = nullptr;
    orvo::TEXTUREADDRESSMODE* m_baseAddressV = nullptr;
};

// Two stages: bump (over the lit colour), environment.
class PixelShader_Bump : public orvo::PixelShader {
public:
    explicit PixelShader_Bump(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShader_Bump() override = default;

    void DefineShader() override;

    orvo::TEXREF* m_bumpTexture = nullptr;
    orvo::TEXREF* m_envTexture = nullptr;
    orvo::F32_2x2* m_bumpMatrix = nullptr;
    orvo::TEXTUREOP* m_envColorOp = nullptr;
    orvo::TEXCOORDMODE* m_envTexCoordMode = nullptr;
    orvo::S32* m_bumpTexCoordId = nullptr;
};

// Two stages: bump with luminance (over the lit colour), environment.
class PixelShader_BumpLum : public orvo::PixelShader {
public:
    explicit PixelShader_BumpLum(orvo::RenderTask* task) : orvo::PixelShader(task) {}
    ~PixelShader_BumpLum() override = default;

    void DefineShader() override;

    orvo::TEXREF* m_bumpTexture = nullptr;
    orvo::TEXREF* m_envTexture = nullptr;
    orvo::F32_2x2* m_bumpMatrix = nullptr;
    orvo::F32* m_bumpLuminanceScale = nullptr;
    orvo::F32* m_bumpLuminanceOffset = nullptr;
    orvo::TEXTUREOP* m_envColorOp = nullptr;
    orvo::TEXCOORDMODE* m_envTexCoordMode = nullptr;
    orvo::S32* m_bumpTexCoordId = nullptr;
};

} // namespace orvo_shader
