#pragma once

#include <orvo/Effect.h>
#include <orvo/Material.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>

#include <cstdint>

namespace orvo_tools {

// The effect of one glyph page: one pass drawing the page texture through a
// single stage (vertex colour combined with the texel by the two operations),
// blended over what lies behind with the source alpha.
class EffectDefaultFont final : public orvo::Effect {
public:
    static constexpr uint32_t kClassID = 0x41600325u;

    static orvo::ResourceParameterized* Create() { return CreateInstance<EffectDefaultFont>(); }
    static const char* GetEditionClassName() { return "EffectDefaultFont"; }

    EffectDefaultFont();

    orvo::ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    bool IsParameterInInstance(const orvo::Parameter* parameter) const override
    {
        return IsAddressInside(parameter, this, this + 1);
    }
    // Technique 0 is the one pass; every other answers RESULT_USE_DEFAULT.
    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // Blended when the page texture is, else when the task's vertex colours
    // are, else unless the material is opaque.
    bool IsSemiTransparent(orvo::RenderTask* task) override;
    orvo::CompilerFrontEnd* CreateCompilerFrontEnd() override;
    void DestroyCompilerFrontEnd(orvo::CompilerFrontEnd*) override {}

    orvo::MATERIAL m_material;
    orvo::TEXREF m_texture;
    orvo::TEXTUREOP m_colorOp;
    orvo::TEXTUREOP m_alphaOp;
    orvo::F32 m_alpha;

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override;
};

} // namespace orvo_tools
