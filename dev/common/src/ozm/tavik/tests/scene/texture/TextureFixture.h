#pragma once

// Texture resources over the recording back end: a device, and image files
// encoded at test time from a small picture of known colours.

#include <orvo_shader_test/ShaderFixture.h>
#include <orvo_tools/TextureLoading.h>

#include <orvo/Texture.h>

#include <loaders/ImageCreator.h>
#include <loaders/ImageLoader.h>

#include <base/RefPtr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavik_texture_test {

class TextureFixture : public orvo_shader_test::ShaderFixture {
protected:
    static constexpr uint16_t kSize = 4;

    // The picture's ARGB texel at (x, y): a ramp of one hue (its chroma the
    // same everywhere, so that JPEG's subsampling loses little), blue above
    // red, and one half-transparent column that PNG keeps.
    static uint32_t Texel(uint32_t x, uint32_t y)
    {
        const uint32_t alpha = x == kSize - 1 ? 0x80u : 0xFFu;
        const uint32_t grey = 0x10u + x * 0x30u + y * 0x0Cu;
        return alpha << 24 | grey << 16 | grey << 8 | (grey + 0x20u);
    }

    // The picture encoded as an image file of the extension's format.
    static std::vector<uint8_t> EncodedPicture(const char* extension)
    {
        oxa::RefPtr<orvo::Texture> texture(
            orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, kSize, kSize, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
        WriteTexels(texture.Get(), [](uint32_t x, uint32_t y) { return Texel(x, y); });
        oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader(extension));
        if (!loader)
            return {};
        orvo_tools::FillImageLoader(texture.Get(), loader.Get(), 95, nullptr, nullptr, nullptr);
        void* data = nullptr;
        uint32_t size = 0;
        loader->GetBuffer(0, data, size);
        const auto* bytes = static_cast<const uint8_t*>(data);
        return bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>();
    }

    template <class Function>
    static void WriteTexels(orvo::Texture* texture, Function texel)
    {
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->ModifyBegin(false);
        texture->GetImageLODAddress(0, address, pitch, slicePitch);
        for (uint32_t y = 0; address && y < kSize; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(address + size_t(y) * pitch);
            for (uint32_t x = 0; x < kSize; ++x)
                row[x] = texel(x, y);
        }
        texture->ModifyEnd();
    }

    // The texel (x, y) of level 0 as ARGB, from the 32-bit layouts the image
    // readers give (the reader's byte order, alpha 0xFF without alpha).
    static uint32_t TexelOf(orvo::Texture* texture, uint32_t x, uint32_t y)
    {
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->ModifyBegin(true);
        texture->GetImageLODAddress(0, address, pitch, slicePitch);
        uint32_t value = address ? reinterpret_cast<const uint32_t*>(address + size_t(y) * pitch)[x] : 0;
        texture->ModifyEnd();
        const gfx_tools::EnumPixelFormat format = texture->GetPixelFormat();
        if (format == gfx_tools::PIXELFORMAT_ABGR_8888 || format == gfx_tools::PIXELFORMAT_XBGR_8888)
            value = (value & 0xFF00FF00u) | (value & 0xFFu) << 16 | (value >> 16 & 0xFFu);
        if (format == gfx_tools::PIXELFORMAT_XBGR_8888 || format == gfx_tools::PIXELFORMAT_XRGB_8888)
            value |= 0xFF000000u;
        return value;
    }

    static std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
};

} // namespace tavik_texture_test
