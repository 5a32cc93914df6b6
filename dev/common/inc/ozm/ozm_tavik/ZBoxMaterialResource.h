/*
 * Presents one reference-held texture through the material interface: the texture count decides
 * whether callers get it, and the presence of an effect decides visibility.
 */
#pragma once

#include <ozm_tavik/MaterialResource.h>

#include <base/RefPtr.h>

#include <cstdint>

namespace tavik {

// The material of a z-box slice: one texture modulated by white.
class ZBoxMaterialResource : public MaterialResource {
public:
    static const ozm_base::Class ms_class;

    ZBoxMaterialResource();
    ~ZBoxMaterialResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }

    bool IsVisible() override { return HasEffect(); }
    // A zero count gives null even if m_Texture still holds a picture, so the two members must be
    // changed together.
    orvo::Texture* GetTexture() override { return m_TextureCount ? m_Texture.Get() : nullptr; }
    // The depth picture is fixed: nothing.
    void SetTexture(orvo::Texture*) override {}
    uint32_t GetTextureListFirstIndex() override { return 3; }
    void OnInitialize(std::vector<orvo::Texture*>& textures, std::vector<LightsetResource*>& lightsets) override;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static const char* ResourceName() { return "zbox_mat_resource"; }
    static Resource* CreateResource() { return new ZBoxMaterialResource(); }
    // The entry is never read, so its contents cannot affect the result, and each call makes a new
    // object.
    static Resource* FromEntry(oxa::ParsedEntry*) { return CreateResource(); }

private:
    oxa::RefPtr<orvo::Texture> m_Texture;
    uint8_t m_TextureCount = 0;
};

} // namespace tavik
