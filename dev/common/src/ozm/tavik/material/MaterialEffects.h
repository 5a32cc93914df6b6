#pragma once

#include <orvo/ParameterRenderEnum.h>

#include <base/RefPtr.h>

namespace tavik {

// A new effect of class E through its static Create; null when memory is out.
template <class E>
oxa::RefPtr<E> NewEffect()
{
    return oxa::RefPtr<E>(static_cast<E*>(E::Create()));
}

// A material that only emits (red, green, blue): ambient, diffuse and
// specular opaque black, the given specular exponent, opaque; drawn over
// the frame with its alpha.
template <class E>
void SetEmissiveAlphaBlended(E& effect, float red, float green, float blue, float specularExponent)
{
    effect.m_material.m_emitted.Set(red, green, blue, 1.0f);
    effect.m_material.m_ambient.Set(0.0f, 0.0f, 0.0f, 1.0f);
    effect.m_material.m_diffuse.Set(0.0f, 0.0f, 0.0f, 1.0f);
    effect.m_material.m_specular.Set(0.0f, 0.0f, 0.0f, 1.0f);
    effect.m_material.m_specularExponent.Set(specularExponent);
    effect.m_material.m_alpha.Set(1.0f);
    effect.m_blendSrc.Set(orvo::OUTPUTBLENDARG_SRCALPHA);
    effect.m_blendOp.Set(orvo::OUTPUTBLENDOP_ADD);
    effect.m_blendDst.Set(orvo::OUTPUTBLENDARG_INVSRCALPHA);
}

} // namespace tavik
