/*
 * Gives renderers hooks that do nothing and a query that answers null; a cloned sprite takes its
 * tiling and billboarding settings from the source.
 */
#include <selk/Renderer.h>

namespace selk {

void Renderer::OnClone(const Renderer*) {}

void Renderer::SerializeAttributes(oxa::Serializer&, ParticleSystem*) {}

void Renderer::BeginUpdate(float) {}

void* Renderer::QueryRendererInterface(uint32_t)
{
    return nullptr;
}

void RendererSprite::OnClone(const RendererSprite* source)
{
    m_TilingU = source->m_TilingU;
    m_TilingV = source->m_TilingV;
    m_CylindricalBillboarding = source->m_CylindricalBillboarding;
}

} // namespace selk
