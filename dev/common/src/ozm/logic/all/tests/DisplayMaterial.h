#pragma once

// A display for the sound device outside the game's data: a material whose
// texture is a 32-bit texture of the rendering back end in use.

#include <ozm_tavik/MaterialResource.h>

#include <orvo/Texture.h>

#include <base/RefPtr.h>

#include <cstdint>
#include <vector>

namespace ai_all_test {

class DisplayMaterial : public tavik::MaterialResource {
public:
    DisplayMaterial(uint16_t width, uint16_t height)
        : m_Texture(orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, width, height, 1, 1,
                                          orvo::ACCESS_DEFAULT, nullptr))
    {
    }
    orvo::Texture* GetTexture() override { return m_Texture.Get(); }
    void SetTexture(orvo::Texture* texture) override { m_Texture = texture; }
    uint32_t GetTextureListFirstIndex() override { return 0; }
    void OnInitialize(std::vector<orvo::Texture*>&, std::vector<tavik::LightsetResource*>&) override {}

private:
    oxa::RefPtr<orvo::Texture> m_Texture;
};

} // namespace ai_all_test
