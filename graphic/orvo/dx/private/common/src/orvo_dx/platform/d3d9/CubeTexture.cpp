/*
 * Keeps a one-level cube texture whose faces are filled through plain memory addresses.
 * ModifyBegin locks the faces and stores their addresses and pitches, GetFaceAddress hands these
 * out, and ModifyEnd unlocks them and clears the stored values, so an address is valid only
 * between the two. Without a device or texture the object still exists, but it never locks and
 * gives null addresses.
 */
#include "CubeTexture.h"

#include "Conversions.h"
#include "DeviceBody.h"

#include <orvo_dx/Module.h>

#include <orvo_api/Texture.h>

namespace orvo_api {

CubeTexture::CubeTexture(gfx_tools::EnumPixelFormat format, uint16_t size)
    : orvo::CubeTexture(Texture::GetPixelFormatInfo(format), size)
{
    GetD3DFormat(GetPixelFormat(), m_format);
    IDirect3DDevice9* const d3d = orvo_dx::GetCurrentD3DDevice();
    // The managed pool lets Direct3D restore the faces after a device reset, so the texture is not
    // registered as a device resource.
    if (d3d != nullptr)
        d3d->CreateCubeTexture(size, 1, 0, m_format, D3DPOOL_MANAGED, &m_texture, nullptr);
    if (m_texture == nullptr)
        orvo_dx::Report("A cube texture could not be made: its faces are not kept.");
}

CubeTexture* CubeTexture::Create(gfx_tools::EnumPixelFormat format, uint16_t size)
{
    return new CubeTexture(format, size);
}

CubeTexture::~CubeTexture()
{
    // Must come before the release, since ModifyEnd unlocks through `m_texture`.
    if (m_locked)
        ModifyEnd();
    if (m_texture != nullptr)
        m_texture->Release();
}

void CubeTexture::ModifyBegin()
{
    if (m_texture == nullptr || m_locked)
        return;
    for (uint32_t face = 0; face < kFaceCount; ++face) {
        D3DLOCKED_RECT locked{};
        // A face that fails to lock keeps a null address, by which ModifyEnd knows not to unlock
        // it.
        if (FAILED(m_texture->LockRect(static_cast<D3DCUBEMAP_FACES>(face), 0, &locked, nullptr, 0)))
            locked = D3DLOCKED_RECT{0, nullptr};
        m_address[face] = locked.pBits;
        m_pitch[face] = static_cast<uint32_t>(locked.Pitch);
    }
    m_locked = true;
}

void CubeTexture::GetFaceAddress(uint32_t face, uint32_t level, void*& address, uint32_t& pitch)
{
    if (face >= kFaceCount || level != 0 || !m_locked) {
        address = nullptr;
        pitch = 0;
        return;
    }
    address = m_address[face];
    pitch = m_pitch[face];
}

void CubeTexture::ModifyEnd()
{
    if (!m_locked)
        return;
    for (uint32_t face = 0; face < kFaceCount; ++face) {
        if (m_address[face] != nullptr)
            m_texture->UnlockRect(static_cast<D3DCUBEMAP_FACES>(face), 0);
        m_address[face] = nullptr;
        m_pitch[face] = 0;
    }
    m_locked = false;
}

} // namespace orvo_api

namespace orvo {

CubeTexture* CubeTexture::Create(gfx_tools::EnumPixelFormat format, uint16_t size)
{
    return orvo_api::CubeTexture::Create(format, size);
}

} // namespace orvo
