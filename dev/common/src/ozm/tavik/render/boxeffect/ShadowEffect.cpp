#include <ozm_tavik/ShadowEffect.h>
#include <ozm_tavik/ShadowMaterialResource.h>

#include <vector>

namespace tavik {

ShadowEffect::ShadowEffect() = default;
ShadowEffect::~ShadowEffect() = default;

// The shadow mask and the light map projected from the light.
uint32_t ShadowEffect::GetNbrOfScratchBuffers() const
{
    return 2;
}

void ShadowEffect::GetScratchBuffersSizes(float (&sizes)[kMaxScratchBuffers]) const
{
    sizes[0] = 1.0f;
    sizes[1] = 0.5f;
}

void ShadowEffect::Render(TextureBox*, uint32_t, orvo::Texture* const*, uint32_t, nevra::Node*,
                          nevra::NodeVisitorRender&)
{
}

void ShadowEffect::SetTechnique(uint32_t technique)
{
    m_Technique = technique;
    // A material may leave or join while it builds its effects again: walk
    // a copy.
    const std::vector<ShadowMaterialResource*> materials(m_Materials.begin(), m_Materials.end());
    for (ShadowMaterialResource* material : materials) {
        if (m_Materials.count(material))
            material->CreateEffect(false);
    }
}

void ShadowEffect::SetIntensities(float on, float off)
{
    m_ConstantColor.Set(off, off, off, on);
    m_ConstantColorPacked = oxa::ColorPacked(off, off, off, on);
}

void ShadowEffect::RegisterMaterial(ShadowMaterialResource* material)
{
    if (material)
        m_Materials.insert(material);
}

void ShadowEffect::UnregisterMaterial(ShadowMaterialResource* material)
{
    m_Materials.erase(material);
}

bool ShadowEffect::IsRegistered(const ShadowMaterialResource* material) const
{
    return m_Materials.count(const_cast<ShadowMaterialResource*>(material)) != 0;
}

} // namespace tavik
