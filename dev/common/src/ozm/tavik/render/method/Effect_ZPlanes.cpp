#include <ozm_tavik/Effect_ZPlanes.h>

#include <cstdint>

namespace tavik {

void Effect_ZPlanes::DefineParameters()
{
    constexpr auto kTransient = orvo::Parameter::PERSISTENCE_TRANSIENT;
    m_texture.DefineParameter(this, "texture", 0, kTransient);
    m_texCoordId.DefineParameter(this, "texture coordinate id", 1, kTransient, orvo::Parameter::GUITYPE_DEFAULT, 1,
                                 INT32_MIN, INT32_MAX);
}

orvo::Effect::Result Effect_ZPlanes::DefineEffect(orvo::RenderTask*, uint32_t)
{
    // The planes' own pass is not described yet: they draw as the default
    // effect does.
    return RESULT_USE_DEFAULT;
}

} // namespace tavik
