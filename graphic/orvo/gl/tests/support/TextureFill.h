#pragma once

// Every texel of a texture's top level set to one 0xAARRGGBB colour, as the
// draw tests make their solid textures.

#include <orvo/Texture.h>

#include <cstdint>
#include <cstring>

namespace orvo_gl_test {

inline void FillTexture(orvo::Texture& texture, uint32_t argb)
{
    texture.ModifyBegin(false);
    uint8_t* address = nullptr;
    uint32_t pitch = 0, slicePitch = 0;
    texture.GetImageLODAddress(0, address, pitch, slicePitch);
    for (uint32_t at = 0; at + 4 <= slicePitch; at += 4)
        std::memcpy(address + at, &argb, 4);
    texture.ModifyEnd();
}

} // namespace orvo_gl_test
