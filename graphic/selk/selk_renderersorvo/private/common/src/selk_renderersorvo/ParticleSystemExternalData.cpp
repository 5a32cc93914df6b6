/*
 * Answers a shared or deep clone request with a newly created object that takes nothing from this
 * one.
 */
#include <selk_renderersorvo/ParticleSystemExternalData.h>

namespace selk_renderer {

orvo::Resource* ParticleSystemExternalData::Clone(orvo::EnumCloneType kind)
{
    if (kind != orvo::CLONE_SHARED && kind != orvo::CLONE_DEEP)
        return nullptr;
    return Create();
}

} // namespace selk_renderer
