#pragma once

#include <orvo/Texture.h>

#include <cstdint>

namespace tavik::water {

// Level 0 of a 32-bit texture, locked while the object lives. Usable only
// when the texture holds 32-bit pixels and at least width × height of them.
class TextureLock {
public:
    TextureLock(orvo::Texture* texture, uint32_t width, uint32_t height, bool readBack) : m_Texture(texture)
    {
        if (!m_Texture || m_Texture->GetNumberOfBitsPerPixel() != 32)
            return;
        uint16_t w = 0;
        uint16_t h = 0;
        uint16_t depth = 0;
        m_Texture->GetTextureDimensions(w, h, depth, 0);
        if (w < width || h < height)
            return;
        m_Texture->ModifyBegin(readBack);
        m_Locked = true;
        uint32_t slicePitch = 0;
        m_Texture->GetImageLODAddress(0, m_Bits, m_Pitch, slicePitch);
        if (m_Pitch < width * 4u)
            m_Bits = nullptr;
    }
    ~TextureLock()
    {
        if (m_Locked)
            m_Texture->ModifyEnd();
    }
    TextureLock(const TextureLock&) = delete;
    TextureLock& operator=(const TextureLock&) = delete;

    uint8_t* Bits() const { return m_Bits; }
    uint32_t Pitch() const { return m_Pitch; }
    uint32_t* Row(uint32_t y) const { return reinterpret_cast<uint32_t*>(m_Bits + static_cast<size_t>(y) * m_Pitch); }

private:
    orvo::Texture* m_Texture;
    bool m_Locked = false;
    uint8_t* m_Bits = nullptr;
    uint32_t m_Pitch = 0;
};

} // namespace tavik::water
