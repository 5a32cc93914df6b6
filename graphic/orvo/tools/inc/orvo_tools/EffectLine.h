#pragma once

#include <orvo/Effect.h>
#include <orvo/Material.h>

#include <cstdint>

namespace orvo_tools {

// The effect of line lists: one unlit pass whose colour is the vertices'
// (the material's emitted colour, or per-vertex emitted colours), blended
// with the source alpha.
class EffectLine final : public orvo::Effect {
public:
    static constexpr uint32_t kClassID = 0x41600326u;

    static orvo::ResourceParameterized* Create() { return CreateInstance<EffectLine>(); }
    static const char* GetEditionClassName() { return "EffectLine"; }

    EffectLine();

    orvo::ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    bool IsParameterInInstance(const orvo::Parameter* parameter) const override
    {
        return IsAddressInside(parameter, this, this + 1);
    }
    // Technique 0 is the one pass; every other answers RESULT_USE_DEFAULT.
    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // As the primitive says; a primitive that leaves it to the effect is
    // blended when the material is not opaque.
    bool IsSemiTransparent(orvo::RenderTask* task) override;
    orvo::CompilerFrontEnd* CreateCompilerFrontEnd() override;
    void DestroyCompilerFrontEnd(orvo::CompilerFrontEnd*) override {}

    orvo::MATERIAL m_material;

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override;
};

} // namespace orvo_tools
