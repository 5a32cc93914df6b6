#pragma once

#include <ozm_tavik/MaterialResource.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <map>
#include <vector>

namespace tavik {

// Lights a surface with light maps: a base texture and up to three light
// maps, each bound to a light set; the first ones darken the base
// (modulate), the others brighten it (add). The effect's blend factors
// point straight at the light sets' published factors, so an intensity
// change shows on the next frame without any call on the material.
//
// One pass with the colour-blend light-map effect; or, when render-to-
// texture work is to be reduced, a cumulative modulate pass on the second
// task and a projected modulate-add pass on the main task, the material then
// being on the texture-box renderer's light-map list while visible.
class LightmapModAddResource : public MaterialResource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 19;
    static const uint32_t ms_version = 1;
    static constexpr uint32_t kMaxLightmaps = 3;

    LightmapModAddResource();
    ~LightmapModAddResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Total texture count and modulate count, then the base's lists.
    void Serialize(oxa::Serializer& serializer) override;
    // Leaves the renderer's list in the two-pass form.
    void Deactivate() override;

    bool IsVisible() override { return !m_Textures.empty(); }
    orvo::Texture* GetTexture() override;
    // The base texture of the active effect.
    void SetTexture(orvo::Texture* texture) override;
    uint32_t GetTextureListFirstIndex() override { return 4; }
    void OnInitialize(std::vector<orvo::Texture*>& textures, std::vector<LightsetResource*>& lightsets) override;
    void AssignToRenderTasks(orvo::RenderTask* second, orvo::RenderTask* main) override;
    void SetRenderTaskVisibility(orvo::RenderTask* second, orvo::RenderTask* main, bool visible) override;
    // A panel on layer 4 is drawn into the slice behind it through the
    // texture-box render method (the two-pass form keeping its light-map
    // pass); any other panel draws in one pass as a panel.
    void SetPanel(PanelResource* panel) override;

    // Builds the effects of the form the flags select.
    void CreateEffect();
    // Two-pass form: the projection of the cumulative image and the image.
    void SetProjectionMatrix(const oxa::Matrix44& matrix);
    void SetCumulModulateLightmapTex(orvo::Texture* texture);

    uint32_t TextureModCount() const { return m_TextureModCount; }
    uint32_t TextureAddCount() const { return m_TextureAddCount; }
    void TextureModCount(uint32_t count) { m_TextureModCount = count; }
    void TextureAddCount(uint32_t count) { m_TextureAddCount = count; }
    uint32_t GetActualTextureModCount() const { return m_ActualModCount; }
    uint32_t GetActualTextureAddCount() const { return m_ActualAddCount; }
    bool IsRenderToTexture() const { return m_RenderToTexture; }
    bool IsRequestingReduceRenderToTexture() const { return m_RequestingReduceRenderToTexture; }
    void SetRequestingReduceRenderToTexture(bool requesting) { m_RequestingReduceRenderToTexture = requesting; }
    bool IsPanelMaterial() const { return m_IsPanelMaterial; }
    // A panel material; `inSlice` when its panel is drawn into the slice.
    void SetPanelMaterial(bool panel, bool inSlice);
    bool IsInitialized() const { return m_Initialized; }
    const std::vector<oxa::RefPtr<orvo::Texture>>& GetTextures() const { return m_Textures; }
    // The light-map numbers (from 1) each light set drives.
    const std::map<LightsetResource*, std::vector<uint32_t>>& GetTexturesByLightset() const
    {
        return m_TexturesByLightset;
    }
    orvo::Effect* GetOnePassEffect() const { return m_OnePassEffect.Get(); }
    orvo::Effect* GetCumulativeEffect() const { return m_CumulativeEffect.Get(); }
    orvo::Effect* GetProjectedEffect() const { return m_ProjectedEffect.Get(); }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "lightmap_mod_add"; }
    static Resource* CreateResource() { return new LightmapModAddResource(); }
    static Resource* FromEntry(oxa::ParsedEntry*) { return CreateResource(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    void CreateTwoPassEffects();
    void CreateOnePassEffect();
    void Unregister();

    std::vector<oxa::RefPtr<orvo::Texture>> m_Textures;
    std::vector<LightsetResource*> m_LightmapLightsets;
    std::map<LightsetResource*, std::vector<uint32_t>> m_TexturesByLightset;
    uint32_t m_TextureModCount = 0;
    uint32_t m_TextureAddCount = 0;
    uint32_t m_ActualModCount = 0;
    uint32_t m_ActualAddCount = 0;
    bool m_RenderToTexture = false;
    bool m_RequestingReduceRenderToTexture = false;
    bool m_IsPanelMaterial = false;
    bool m_PanelInSlice = false;
    bool m_Initialized = false;
    bool m_Registered = false;
    oxa::RefPtr<orvo::Effect> m_OnePassEffect;
    oxa::RefPtr<orvo::Effect> m_CumulativeEffect;
    oxa::RefPtr<orvo::Effect> m_ProjectedEffect;
};

} // namespace tavik
