#pragma once

#include <orvo_shaderlib/BuiltInEffect.h>

#include <orvo/ParameterEnum.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Texture.h>

#include <cstdint>

namespace orvo_shader {

// Darkens what was drawn before it with the shadows of clouds: a shadow
// mask (where shadows may fall) times a shadow map (the shadows, read
// through `m_shadowMapMatrix`); with the default blend the frame buffer is
// multiplied by one minus that product. A debug switch, read when a task
// compiles, draws the mask alone instead.
//
// The map matrix is not a parameter of the class list: it starts as the
// identity, and code moves the shadows through its own Set, which updates
// the recorded pass without a new compile.
class Effect_SkyShadows final : public BuiltInEffect<Effect_SkyShadows> {
public:
    static constexpr uint32_t kClassID = 0x4570056Bu;
    static constexpr uint32_t kVersion = 2;
    static constexpr const char* kEditionName = "Simulated shadows of the sky's clouds";

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // Always: the shadows darken the opaque geometry drawn before them.
    bool IsSemiTransparent(orvo::RenderTask*) override { return true; }

    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;
    orvo::TEXREF m_shadowMap;
    orvo::S32 m_shadowMapTexCoordId;
    orvo::TEXREF m_shadowMask;
    orvo::S32 m_shadowMaskTexCoordId;
    orvo::F32_4x4 m_shadowMapMatrix;
    orvo::BOOL m_debugMaskOnly;

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override;

private:
    friend class orvo::ResourceParameterized;
    Effect_SkyShadows();
    ~Effect_SkyShadows() override = default;
};

} // namespace orvo_shader
