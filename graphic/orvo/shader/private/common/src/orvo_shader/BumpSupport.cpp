/*
 * Describes the bump effects' matrix and luminance parameters and reads the device capabilities
 * that decide which programme they record.
 */
#include "BumpSupport.h"

#include <base/Matrix22.h>

#include <cfloat>

namespace orvo_shader::bump {

void DefineBumpMatrix(orvo::F32_2x2& matrix, orvo::ResourceParameterized* owner, uint32_t id)
{
    matrix.DefineParameter(owner, "bump matrix", id, kReadLive, orvo::Parameter::GUITYPE_DEFAULT,
                           oxa::Matrix22::Identity);
}

void DefineLuminance(orvo::F32& value, orvo::ResourceParameterized* owner, const char* name, uint32_t id)
{
    value.DefineParameter(owner, name, id, kReadLive, orvo::Parameter::GUITYPE_DEFAULT, 0.0f, -FLT_MAX, FLT_MAX);
}

// Without a configuration the members keep their defaults, so the device counts as having no bump
// mapping and no texture stages.
Caps Caps::Read()
{
    Caps caps;
    if (const orvo::Configuration* configuration = orvo::Configuration::Get()) {
        caps.m_env = configuration->caps.bump_env;
        caps.m_envLuminance = configuration->caps.bump_env_luminance;
        caps.m_dot3 = configuration->caps.bump_dot3;
        caps.m_textureStages = configuration->caps.min_max.max_texture_stages;
    }
    return caps;
}

} // namespace orvo_shader::bump
