#pragma once

#include "DeviceFixture.h"

#include <orvo_dx/TextureMemory.h>
#include <orvo_dx/platform/d3d9/TextureBody.h>

#include <orvo/Texture.h>

#include <base/RefPtr.h>

#include <cstring>
#include <string>

namespace orvo_dx::test {

// A device of 32 x 16 whose budget admits every small texture, with 32- and
// 16-bit colour, 8-bit and depth formats supported.
class TextureFixture : public DeviceFixture {
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        for (const gfx_tools::EnumPixelFormat format :
             {gfx_tools::PIXELFORMAT_ARGB_8888, gfx_tools::PIXELFORMAT_XRGB_8888, gfx_tools::PIXELFORMAT_RGB_565,
              gfx_tools::PIXELFORMAT_L_8, gfx_tools::PIXELFORMAT_D_16, gfx_tools::PIXELFORMAT_DS_24_8})
            m_config->caps.texture.format[format] = true;
        m_config->caps.texture.must_be_pow2 = false;
        m_config->caps.texture.must_be_pow2_if_renderable = false;
        CreateDevice(32, 16);
        D3D().ClearLog();
    }

    void TearDown() override
    {
        orvo_dx::SetTextureMemoryAtStart(0);
        DeviceFixture::TearDown();
    }

    static oxa::RefPtr<orvo::Texture> Make(gfx_tools::EnumPixelFormat format, uint16_t width, uint16_t height,
                                           uint32_t access, uint8_t levels = 1, uint16_t depth = 1,
                                           orvo::ResourceUpdater* updater = nullptr, bool generateLevels = false)
    {
        return oxa::RefPtr<orvo::Texture>(
            orvo::Texture::Create(format, width, height, depth, levels, access, updater, nullptr, generateLevels));
    }

    static orvo_api::Texture::Body& BodyOf(const orvo::Texture& texture) { return texture.GetImpTexture()->GetBody(); }

    // Fills level 0 of a locked texture row by row with `seed` + x + 16 y.
    static void Paint(orvo::Texture& texture, uint8_t seed)
    {
        uint8_t* address = nullptr;
        uint32_t pitch = 0;
        uint32_t slice = 0;
        texture.GetImageLODAddress(0, address, pitch, slice);
        ASSERT_NE(address, nullptr);
        uint16_t width = 0;
        uint16_t height = 0;
        uint16_t depth = 0;
        texture.GetTextureDimensions(width, height, depth, 0);
        const uint32_t rowBytes = width * texture.GetNumberOfBitsPerPixel() / 8u;
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < rowBytes; ++x)
                address[y * pitch + x] = static_cast<uint8_t>(seed + x + 16 * y);
    }

    // Byte `x` of row `y` of a stand-in surface.
    static uint8_t At(const IDirect3DSurface9& surface, uint32_t x, uint32_t y)
    {
        return surface.GetPixels()[y * surface.GetPitch() + x];
    }

    // Fills the back buffer with bytes that differ along rows and between
    // nearby rows.
    void PaintBackBuffer() const
    {
        IDirect3DSurface9& back = *D3D().GetBackBuffer();
        for (uint32_t y = 0; y < back.GetRowCount(); ++y)
            for (uint32_t x = 0; x < back.GetRowBytes(); ++x)
                back.GetPixels()[y * back.GetPitch() + x] = static_cast<uint8_t>(x + 3 * y * y + 41 * y);
    }
};

} // namespace orvo_dx::test
