#pragma once

#include <orvo_shaderlib/BuiltInEffect.h>

#include <orvo/Material.h>
#include <orvo/ParameterRenderEnum.h>

#include <cstdint>

namespace orvo_shader {

// Geometry in the colour of its lit material, with no texture, in one pass
// blended by the output blend parameters. The framework also creates it
// directly and sets its members (wireframes, cursors).
class Effect_0Tex final : public BuiltInEffect<Effect_0Tex> {
public:
    static constexpr uint32_t kClassID = 0x4270010Cu;
    static constexpr uint32_t kVersion = 1;
    static constexpr const char* kEditionName = "Effect no texture";

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    // Set directly by the framework: the order is part of the interface.
    orvo::MATERIAL m_material;
    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override;

private:
    friend class orvo::ResourceParameterized;
    Effect_0Tex();
    ~Effect_0Tex() override = default;
};

} // namespace orvo_shader
