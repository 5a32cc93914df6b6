#pragma once

#include <orvo/ParameterColor.h>
#include <orvo/ParameterValue.h>

#include <base/AllocationOperators.h>

#include <cstdint>

namespace orvo {

class RenderTask;

// The fixed-function lighting material an effect carries: four colours and
// two scalars, each an ordinary parameter of the owning resource, defined
// together under fixed names and under ids derived from one base id. The
// material itself is no parameter: it has no type code and no signal.
class MATERIAL {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // The offsets that DefineParameters adds to the base id.
    static constexpr uint32_t kEmittedId = 0x10000000u;
    static constexpr uint32_t kAmbientId = 0x20000000u;
    static constexpr uint32_t kDiffuseId = 0x30000000u;
    static constexpr uint32_t kSpecularId = 0x40000000u;
    static constexpr uint32_t kSpecularExponentId = 0x50000000u;
    static constexpr uint32_t kAlphaId = 0x60000000u;

    // Black emitted and ambient colours, white diffuse and specular, exponent
    // 0 and alpha 1; definition replaces them by the defaults.
    MATERIAL();
    // Six fresh parameters (no owner, not critical, no slots) with the values.
    MATERIAL(const MATERIAL&) = default;
    MATERIAL& operator=(const MATERIAL&) = default;

    // Defines the six members with `owner`: all four colours default to
    // opaque white, the exponent to 0 and the alpha to 1.
    void DefineParameters(ResourceParameterized* owner, uint32_t baseId, Parameter::EnumPersistence persistence);

    COLOR_U32 m_emitted;
    COLOR_U32 m_ambient;
    COLOR_U32 m_diffuse;
    COLOR_U32 m_specular;
    F32 m_specularExponent;
    F32 m_alpha;
};

// Whether a task drawn with `material` is semi-transparent as far as its
// primitive decides: never without a task or a primitive or for an opaque
// primitive, always for a blended one, and for one that leaves it to the
// effect when the material alpha is not exactly 1.
bool IsPrimitiveSemiTransparent(RenderTask* task, const MATERIAL& material);

} // namespace orvo
