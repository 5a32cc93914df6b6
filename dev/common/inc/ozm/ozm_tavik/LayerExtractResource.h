#pragma once

#include <ozm_tavik/MaterialResource.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace tavik {

// Draws a texture box's layer mask: the pass that extracts one layer of the
// panorama. Where the device projects textures per pixel the mask cuts the
// layer out of the box's colour image projected from the screen; elsewhere
// the mask is drawn alone into the renderer's mask buffer. While visible the
// material is on the texture-box renderer's list of layer extractions.
class LayerExtractResource : public MaterialResource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 16;
    static const uint32_t ms_version = 0;

    LayerExtractResource();
    ~LayerExtractResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Leaves the renderer's list, then the base deactivation.
    void Deactivate() override;

    bool IsVisible() override { return HasEffect(); }
    orvo::Texture* GetTexture() override { return m_TextureCount ? m_Texture.Get() : nullptr; }
    // The mask is fixed: nothing.
    void SetTexture(orvo::Texture*) override {}
    uint32_t GetTextureListFirstIndex() override { return 3; }
    void OnInitialize(std::vector<orvo::Texture*>& textures, std::vector<LightsetResource*>& lightsets) override;
    // The main task becomes a mask slice with the effect; the visibility of
    // both tasks stays as it was.
    void AssignToRenderTasks(orvo::RenderTask* second, orvo::RenderTask* main) override;
    // The base behaviour, then on (visible) or off the renderer's list.
    void SetRenderTaskVisibility(orvo::RenderTask* second, orvo::RenderTask* main, bool visible) override;

    bool IsProjecting() const { return m_Projecting; }
    // Projecting only: shows the mask itself instead of the extracted layer.
    void ShowMask(bool show);
    // Projecting only: the box's colour image and its projection.
    void SetColorTBoxRender(orvo::Texture* texture);
    void SetProjectionMatrix(const oxa::Matrix44& matrix);

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "layer_extract"; }
    static Resource* CreateResource() { return new LayerExtractResource(); }
    static Resource* FromEntry(oxa::ParsedEntry*) { return CreateResource(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    void Unregister();

    bool m_Projecting = true;
    uint8_t m_TextureCount = 0;
    oxa::RefPtr<orvo::Texture> m_Texture;
};

} // namespace tavik
