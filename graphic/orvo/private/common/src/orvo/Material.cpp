/*
 * Holds a material's four packed colours, specular exponent and alpha as parameters, and decides
 * whether a primitive drawn with it is semi-transparent. DefineParameters registers the six values
 * with the owning resource under ids counted from baseId, so a class can place them after ids of
 * its own. The transparency test asks the primitive first and reads the material's alpha when the
 * primitive gives no definite answer.
 */
#include <orvo/Material.h>

#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

#include <cfloat>

namespace orvo {

MATERIAL::MATERIAL()
    : m_emitted(0x00000000u),
      m_ambient(0x00000000u),
      m_diffuse(0xFFFFFFFFu),
      m_specular(0xFFFFFFFFu),
      m_specularExponent(0.0f),
      m_alpha(1.0f)
{
}

void MATERIAL::DefineParameters(ResourceParameterized* owner, uint32_t baseId, Parameter::EnumPersistence persistence)
{
    const oxa::ColorPacked white(0xFFFFFFFFu);
    const oxa::ColorPacked black(0x00000000u);
    // The names are part of the resource files' editing information: keep
    // them byte for byte, two blanks included.
    m_emitted.DefineParameter(owner, "StdMat - Emitted  color", baseId + kEmittedId, persistence, white, black, white);
    m_ambient.DefineParameter(owner, "StdMat - Ambient  color", baseId + kAmbientId, persistence, white, black, white);
    m_diffuse.DefineParameter(owner, "StdMat - Diffuse  color", baseId + kDiffuseId, persistence, white, black, white);
    m_specular.DefineParameter(owner, "StdMat - Specular color", baseId + kSpecularId, persistence, white, black,
                               white);
    m_specularExponent.DefineParameter(owner, "StdMat - Specular exponent", baseId + kSpecularExponentId, persistence,
                                       Parameter::GUITYPE_DEFAULT, 0.0f, 0.0f, FLT_MAX);
    m_alpha.DefineParameter(owner, "StdMat - Alpha value", baseId + kAlphaId, persistence, Parameter::GUITYPE_DEFAULT,
                            1.0f, 0.0f, 1.0f);
}

// A missing task or primitive counts as opaque.
bool IsPrimitiveSemiTransparent(RenderTask* task, const MATERIAL& material)
{
    Primitive* primitive = task ? task->GetPrimitive() : nullptr;
    if (!primitive)
        return false;
    switch (primitive->IsTransparent()) {
    case Primitive::TRANSPARENT_NONE:
        return false;
    case Primitive::TRANSPARENT_BLENDED:
        return true;
    default: {
        // Here the material decides: alpha 0.5 gives true and exactly 1.0 gives false. Starting
        // from 1.0 means opaque is the answer unless GetData writes something else.
        float alpha = 1.0f;
        material.m_alpha.GetData(alpha);
        return alpha != 1.0f;
    }
    }
}

} // namespace orvo
