#pragma once

// Reading a 32-bit texture back as the device hands it over.

#include <orvo/Texture.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tavik_test {

// Level 0 of a 32-bit texture, `width` by `height` pixels row after row, as
// the texture gives it when locked for reading. Only what the lock gives is
// read (its rows and pitch bound the copy; pixels past them stay 0), and the
// texture is unlocked again in every case. False when the lock gives no
// memory.
inline bool ReadTexturePixels(orvo::Texture& texture, uint32_t width, uint32_t height, std::vector<uint32_t>& pixels)
{
    pixels.assign(static_cast<size_t>(width) * height, 0u);
    texture.ModifyBegin(true);
    uint8_t* address = nullptr;
    uint32_t pitch = 0;
    uint32_t slicePitch = 0;
    texture.GetImageLODAddress(0, address, pitch, slicePitch);
    const bool locked = address && pitch > 0;
    if (locked) {
        const uint32_t rows = std::min<uint32_t>(height, texture.GetSizeOfLODInBytes(0) / pitch);
        const uint32_t columns = std::min<uint32_t>(width, pitch / 4u);
        for (uint32_t y = 0; y < rows; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * width], address + static_cast<size_t>(y) * pitch,
                        columns * 4u);
    }
    texture.ModifyEnd();
    return locked;
}

// The 32-bit texel at (x, y) of level 0, read as ReadTexturePixels reads;
// 0 outside what the lock gives.
inline uint32_t ReadTexel(orvo::Texture& texture, uint32_t x, uint32_t y)
{
    std::vector<uint32_t> pixels;
    ReadTexturePixels(texture, x + 1, y + 1, pixels);
    return pixels[static_cast<size_t>(y) * (x + 1) + x];
}

} // namespace tavik_test
