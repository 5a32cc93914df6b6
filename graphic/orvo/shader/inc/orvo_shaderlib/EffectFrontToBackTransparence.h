#pragma once

#include <orvo_shaderlib/BuiltInEffect.h>

#include <orvo/Material.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/Texture.h>
#include <orvo/ParameterValue.h>

#include <cstdint>

namespace orvo_shader {

// A textured, lit, alpha-blended surface that shows only its front layer
// where it overlaps itself: a first pass writes no colour and lays down the
// depth of the closest surface (with the task's depth state), a second draws
// texture times lit diffuse where it passes the depth test against it. The
// blend is fixed; the colour write mask in force before comes back after.
class EffectFrontToBackTransparence final : public BuiltInEffect<EffectFrontToBackTransparence> {
public:
    static constexpr uint32_t kClassID = 0x41600348u;
    static constexpr uint32_t kVersion = 3;
    static constexpr const char* kEditionName = "Front to back transparence";

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // A translucent texture or a material alpha other than exactly 1; the
    // task is not consulted.
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    orvo::MATERIAL m_material;
    orvo::TEXREF m_texture;
    orvo::S32 m_texCoordId;
    orvo::TEXTUREADDRESSMODE m_addressU;
    orvo::TEXTUREADDRESSMODE m_addressV;

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override;

private:
    friend class orvo::ResourceParameterized;
    EffectFrontToBackTransparence();
    ~EffectFrontToBackTransparence() override = default;
};

} // namespace orvo_shader
