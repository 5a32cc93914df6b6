#pragma once

#include <ozm_tavik/MaterialResource.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <vector>

namespace tavik {

class ShadowEffect;

// The material of a surface that receives a projected shadow: a texture and
// an optional light map with its light set. Its effects follow the
// technique of the texture-box renderer's shadow effect (a plain light-
// mapped effect, a one-pass projection, or a projection with a separate
// mask pass on the second task). While visible it is registered with the
// shadow effect, which builds its effects again whenever the technique
// changes and feeds it the projection, the shadow mask and the projected
// light map.
class ShadowMaterialResource : public MaterialResource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 66;
    static const uint32_t ms_version = 1;

    ShadowMaterialResource();
    ~ShadowMaterialResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Leaves the shadow effect, then the base deactivation.
    void Deactivate() override;

    bool IsVisible() override { return m_TextureCount != 0; }
    orvo::Texture* GetTexture() override { return m_Textures.empty() ? nullptr : m_Textures[0].Get(); }
    void SetTexture(orvo::Texture* texture) override;
    uint32_t GetTextureListFirstIndex() override { return 4; }
    void OnInitialize(std::vector<orvo::Texture*>& textures, std::vector<LightsetResource*>& lightsets) override;
    void AssignToRenderTasks(orvo::RenderTask* second, orvo::RenderTask* main) override;
    void SetRenderTaskVisibility(orvo::RenderTask* second, orvo::RenderTask* main, bool visible) override;

    // Builds the effects for the shadow effect's technique, or technique 2
    // when `plain`; tasks already taken get the new effects at once.
    void CreateEffect(bool plain);

    // Inputs of the shadow effect, each ignored unless projected.
    void SetProjectionMatrix(const oxa::Matrix44& matrix);
    void SetShadowMask(orvo::Texture* texture);
    void SetProjectedLightmap(orvo::Texture* texture);
    void SetDebug(bool debug);

    uint32_t GetTechnique() const { return m_Technique; }
    bool IsProjected() const { return m_Projected; }
    uint8_t GetTextureCount() const { return m_TextureCount; }
    orvo::Effect* GetMainEffect() const { return GetCurrentEffect(); }
    orvo::Effect* GetSecondEffect() const { return m_SecondEffect.Get(); }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static Resource* CreateResource() { return new ShadowMaterialResource(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    void Unregister();

    uint8_t m_TextureCount = 0;
    std::vector<oxa::RefPtr<orvo::Texture>> m_Textures;
    LightsetResource* m_Lightset = nullptr;
    bool m_Initialized = false;
    uint32_t m_Technique = 2;
    bool m_Projected = false;
    oxa::RefPtr<orvo::Effect> m_SecondEffect;
    oxa::RefPtr<orvo::RenderTask> m_MainTask;
    oxa::RefPtr<orvo::RenderTask> m_SecondTask;
};

} // namespace tavik
