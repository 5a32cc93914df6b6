#pragma once

#include "D3D9.h"

#include <orvo_dx/DeviceResource.h>

#include <orvo/Texture.h>
#include <orvo_api/Texture.h>
#include <orvo_base/ResourceUpdater.h>

#include <base/RefPtr.h>
#include <loaders/PixelFormat.h>

#include <cstdint>
#include <vector>

namespace orvo_api {

class Device;
class TextureDeviceResource;

// The Direct3D texture behind a core texture: a 2D (or one-row) texture or a
// volume texture in the pool its access asks for, and the table of its
// levels through which the core writes pixels while it is locked.
struct Texture::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    struct Level {
        uint32_t size = 0;
        uint8_t* address = nullptr; // while locked
        uint32_t rowPitch = 0;
        uint32_t slicePitch = 0;
    };

    Body() = default;
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    ~Body();

    // Lays out the levels and picks the pool, usage and lock flags.
    void Setup();
    // Makes the Direct3D texture in `pool`; false (and no storage) when
    // the platform refused it.
    bool CreateStorage(D3DPOOL storagePool, DWORD storageUsage);
    void ReleaseStorage();
    // Locks every level; false when a lock failed (the locked ones are
    // unlocked again and no address is given out).
    bool LockLevels(const orvo::RectU32* rect, DWORD flags);
    void UnlockLevels();

    // The level's surface with a reference for the caller; null for
    // volumes and textures without storage.
    IDirect3DSurface9* GetSurface(uint8_t level) const;
    IDirect3DBaseTexture9* GetBaseTexture() const { return current; }
    bool IsInDefaultPool() const { return pool == D3DPOOL_DEFAULT; }
    bool HasStorage() const { return current != nullptr; }
    uint16_t LevelWidth(uint8_t level) const;
    uint16_t LevelHeight(uint8_t level) const;
    uint16_t LevelDepth(uint8_t level) const;

    uint8_t kind = 2; // 1 one row, 2 flat, 3 volume
    uint8_t bitsPerPixel = 0;
    uint8_t levelCount = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t depth = 0;
    uint32_t access = 0;
    std::vector<Level> levels;
    // The sizes given at creation (compressed data), empty when computed.
    std::vector<uint32_t> givenSizes;
    uint32_t totalSize = 0;
    gfx_tools::EnumPixelFormat format = gfx_tools::PIXELFORMAT_UNKNOWN;
    // The video-memory texture while a static default-pool texture is
    // written through a system-memory one.
    IDirect3DTexture9* staging = nullptr;
    oxa::RefPtr<orvo::ResourceUpdater> updater;
    orvo::Texture* owner = nullptr;
    bool autoMipmap = false;
    bool locked = false;
    IDirect3DBaseTexture9* current = nullptr;
    IDirect3DTexture9* texture = nullptr;
    IDirect3DVolumeTexture9* volume = nullptr;
    D3DFORMAT d3dFormat = D3DFMT_UNKNOWN;
    DWORD lockFlags = 0;
    DWORD usage = 0;
    D3DPOOL pool = D3DPOOL_MANAGED;
    TextureDeviceResource* deviceResource = nullptr;
    Device* device = nullptr; // holding the device resource
    bool reported = false;    // the missing storage was reported once
};

// A default-pool texture's storage is gone with every reset: this resource
// releases it before and makes it again after, then asks the updater for
// the contents.
class TextureDeviceResource final : public DeviceResource {
public:
    explicit TextureDeviceResource(Texture::Body& texture) : m_texture(texture) {}

    void OnDeviceLost() override;
    void OnDeviceReset(uint16_t width, uint16_t height) override;
    void OnDeviceDestroyed() override;

private:
    Texture::Body& m_texture;
};

// Copies a rectangle between two locked surfaces row by row, each row the
// rectangle's width in the destination format's pixels.
void CopySurfaceRect(IDirect3DSurface9* source, const RECT& sourceRect, IDirect3DSurface9* destination,
                     const RECT& destinationRect);

} // namespace orvo_api
