/*
 * Hands lights and materials to a shader compiler. SetActiveLights records a window on the
 * caller's light list, and SetRangeOfLights later walks that window; the list is kept by address,
 * so it must stay alive in between.
 */
#include <orvo/Shader.h>

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Material.h>

namespace orvo {

void Shader::SetActiveLights(const LightVector& lights, uint32_t offset, uint32_t count)
{
    const auto size = static_cast<uint32_t>(lights.size());
    m_activeLights = &lights;
    // Effects and shaders walk the range by index: it must never leave the
    // list, whatever the caller asked for.
    m_lightOffset = offset < size ? offset : size;
    // With 5 lights, offset 3 and count 4 give 2 lights, and offset 9 gives none. Subtracting
    // avoids the wrap that offset + count could have.
    const uint32_t available = size - m_lightOffset;
    m_lightNb = count < available ? count : available;
}

void VertexShader::BindMaterial(CompilerFrontEndVersion1& compiler, MATERIAL& material)
{
    compiler.SetMaterialEmitted(material.m_emitted);
    compiler.SetMaterialAmbient(material.m_ambient);
    compiler.SetMaterialDiffuse(material.m_diffuse);
    compiler.SetMaterialSpecular(material.m_specular);
    compiler.SetMaterialSpecularExponent(material.m_specularExponent);
    compiler.SetMaterialAlpha(material.m_alpha);
}

void VertexShader::SetRangeOfLights(CompilerFrontEndVersion1& compiler, RenderTask* task) const
{
    const LightVector& lights = GetActiveLights();
    const uint32_t end = GetLightOffset() + GetLightNb();
    // The size is checked again because the list may have shrunk since the window was set.
    for (uint32_t i = GetLightOffset(); i < end && i < lights.size(); ++i)
        compiler.SetLight(task, lights[i].Get());
}

} // namespace orvo
