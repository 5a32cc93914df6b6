#pragma once

#include "D3D9.h"

#include <orvo/Texture.h>

#include <cstdint>

namespace orvo_api {

// A cube texture on Direct3D 9: one managed level per face, the six faces
// locked together between ModifyBegin and ModifyEnd.
class CubeTexture final : public orvo::CubeTexture {
public:
    static constexpr uint32_t kFaceCount = 6;

    static CubeTexture* Create(gfx_tools::EnumPixelFormat format, uint16_t size);
    ~CubeTexture() override;

    // Locks level 0 of each face, positive X first.
    void ModifyBegin() override;
    // Nothing (null, 0) for a face past the sixth or a level past the first.
    void GetFaceAddress(uint32_t face, uint32_t level, void*& address, uint32_t& pitch) override;
    void ModifyEnd() override;

    IDirect3DCubeTexture9* GetCubeTexture() const { return m_texture; }

    static void* operator new(std::size_t size) noexcept { return orvo::CubeTexture::operator new(size); }
    static void operator delete(void* block) noexcept { orvo::CubeTexture::operator delete(block); }

private:
    CubeTexture(gfx_tools::EnumPixelFormat format, uint16_t size);

    IDirect3DCubeTexture9* m_texture = nullptr;
    D3DFORMAT m_format = D3DFMT_UNKNOWN;
    void* m_address[kFaceCount] = {};
    uint32_t m_pitch[kFaceCount] = {};
    bool m_locked = false;
};

} // namespace orvo_api
