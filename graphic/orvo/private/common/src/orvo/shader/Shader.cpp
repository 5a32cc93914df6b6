#include <orvo/Shader.h>

namespace orvo {

void Shader::SetActiveLights(const LightVector& lights, uint32_t offset, uint32_t count)
{
    const auto size = static_cast<uint32_t>(lights.size());
    m_activeLights = &lights;
    // Effects and shaders walk the range by index: it must never leave the
    // list, whatever the caller asked for.
    m_lightOffset = offset < size ? offset : size;
    const uint32_t available = size - m_lightOffset;
    m_lightNb = count < available ? count : available;
}

} // namespace orvo
