#pragma once

#include <ozm_tavik/TextureBoxRenderEffect.h>

#include <base/Color.h>
#include <base/ColorPacked.h>

#include <cstdint>
#include <set>

namespace tavik {

class ShadowMaterialResource;

// Shadows cast on the texture boxes. Shadow materials register with it while
// they are visible; it owns the technique they build their effects for and
// the constant colour of the shadow passes, which their effect parameters
// read in place (so the colour stays where it is for the effect's life).
//
// Techniques: 0 one-pass projection, 1 projection with a separate mask pass,
// 2 no shadow (plain light maps), 4 the base and its light map replaced
// rather than blended. Drawing the shadow itself is not done yet: Render
// draws nothing.
class ShadowEffect : public TextureBoxRenderEffect {
public:
    static constexpr uint32_t kDefaultTechnique = 2;

    ShadowEffect();
    ~ShadowEffect() override;

    const char* Name() const override { return "ShadowEffect"; }
    uint32_t GetNbrOfScratchBuffers() const override;
    void GetScratchBuffersSizes(float (&sizes)[kMaxScratchBuffers]) const override;
    void Render(TextureBox* box, uint32_t layer, orvo::Texture* const* textures, uint32_t textureCount,
                nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor) override;

    uint32_t GetTechnique() const { return m_Technique; }
    // Stores the technique, then every registered material builds its
    // effects again for it (CreateEffect(false)).
    void SetTechnique(uint32_t technique);

    // The shadow's constant colour from the light's on and off intensities:
    // off in every colour channel, on in alpha; kept as floats and packed.
    void SetIntensities(float on, float off);
    oxa::Color* GetConstantColor() { return &m_ConstantColor; }
    oxa::ColorPacked* GetConstantColorPacked() { return &m_ConstantColorPacked; }

    // Registering twice keeps one entry; unregistering an unknown material
    // changes nothing.
    void RegisterMaterial(ShadowMaterialResource* material);
    void UnregisterMaterial(ShadowMaterialResource* material);
    bool IsRegistered(const ShadowMaterialResource* material) const;
    size_t GetMaterialCount() const { return m_Materials.size(); }

private:
    uint32_t m_Technique = kDefaultTechnique;
    oxa::Color m_ConstantColor{0.0f, 0.0f, 0.0f, 1.0f};
    oxa::ColorPacked m_ConstantColorPacked{0x000000FFu};
    std::set<ShadowMaterialResource*> m_Materials;
};

} // namespace tavik
