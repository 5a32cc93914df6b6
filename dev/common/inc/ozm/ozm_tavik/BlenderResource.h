#pragma once

#include <ozm_tavik/MaterialResource.h>

#include <base/RefPtr.h>

#include <cstdint>

namespace tavik {

// Draws one texture, or blends two by a light set's intensity: where the
// light set is bright the first texture shows, where it is dark the second.
// Without any texture it draws nothing visible.
class BlenderResource : public MaterialResource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 3;
    static const uint32_t ms_version = 1;

    BlenderResource();
    ~BlenderResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }

    bool IsVisible() override { return m_TextureCount != 0; }
    orvo::Texture* GetTexture() override;
    // Stage 0 of the effect and texture 0; nothing without a texture.
    void SetTexture(orvo::Texture* texture) override;
    uint32_t GetTextureListFirstIndex() override { return 3; }
    void OnInitialize(std::vector<orvo::Texture*>& textures, std::vector<LightsetResource*>& lightsets) override;
    // The blend factor of the two-texture effect follows the intensity.
    void OnLightsetIntensityChanged(Resource* lightset, uint32_t intensity, uint32_t complement) override;

    uint8_t GetTextureCount() const { return m_TextureCount; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "blender"; }
    static Resource* CreateResource() { return new BlenderResource(); }
    static Resource* FromEntry(oxa::ParsedEntry*) { return CreateResource(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    oxa::RefPtr<orvo::Texture> m_Textures[2];
    uint8_t m_TextureCount = 0;
};

} // namespace tavik
