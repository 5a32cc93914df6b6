#pragma once

#include <orvo/Rect.h>

#include <orvo_base/Resource.h>

#include <base/RefCounted.h>
#include <base/RefPtr.h>
#include <loaders/PixelFormat.h>

#include <cstddef>
#include <cstdint>

namespace orvo_api {
class Texture;
}

namespace orvo {

class ResourceUpdater;

// How a texture is used: 8 marks a render target, 0 is the plain default;
// values 2 to 7 ask for writable memory and are subject to the back end's
// memory budget. The back end gives each value its platform meaning.
using AccessPermissions = uint32_t;
constexpr AccessPermissions ACCESS_DEFAULT = 0;
constexpr AccessPermissions ACCESS_RENDER_TARGET = 8;

// The core's description of a texture: the format and size asked for, the
// format and size the platform really holds (fitted to the capabilities),
// the levels of detail, the access it needs and the memory it takes. The
// pixels live in the back end's texture, which this object owns and to which
// it forwards every pixel operation. Textures are made only by Create and
// Clone.
class Texture : public Resource {
public:
    // The largest side a texture is made with.
    static constexpr uint16_t MAX_TEXTURE_SIZE = 2048;

    enum EnumTransparency : uint32_t {
        TRANSPARENCY_NONE = 0,
        TRANSPARENCY_BINARY = 1,
        TRANSPARENCY_BLENDED = 2
    };

    // Null when memory is out. `levelSizes`, when given, holds the byte size
    // of each level (compressed data); `generateLevels` asks the back end to
    // make the lower levels itself.
    static Texture* Create(gfx_tools::EnumPixelFormat format, uint16_t width, uint16_t height, uint16_t depth,
                           uint8_t levels, AccessPermissions access, ResourceUpdater* updater,
                           const uint32_t* levelSizes = nullptr, bool generateLevels = false);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static const char* ClassName() { return "orvo::Texture"; }
    const char* GetClassName() const override { return ClassName(); }
    // CLONE_SHARED answers the texture itself; CLONE_DEEP a new texture with
    // the same description and a copy of the pixels; null otherwise.
    Resource* Clone(EnumCloneType kind) override;

    // Describes the texture again (new back-end texture, pixels lost).
    void Recreate(gfx_tools::EnumPixelFormat format, uint16_t width, uint16_t height, uint16_t depth, uint8_t levels,
                  AccessPermissions access, ResourceUpdater* updater);
    // A one- or two-dimensional texture of the new size, fitted again.
    void Resize(uint16_t width, uint16_t height);
    // A new plain texture holding a modifiable copy of this render target's
    // pixels (of `region`, fractions of the requested size, or all of it).
    Texture* CreateModifiableTexture(const Rect* region);

    // The size of a level: each side shifted right by the level, at least 1.
    void GetTextureDimensions(uint16_t& width, uint16_t& height, uint16_t& depth, uint8_t level = 0) const;
    void GetRequestedTextureDimensions(uint16_t& width, uint16_t& height, uint16_t& depth, uint8_t level = 0) const;
    uint8_t GetNumberOfLOD() const { return m_numberOfLevels; }
    uint8_t GetDimensionality() const { return m_dimensionality; }
    gfx_tools::EnumPixelFormat GetPixelFormat() const { return m_pixelFormat; }
    gfx_tools::EnumPixelFormat GetRequestedPixelFormat() const { return m_requestedPixelFormat; }
    uint8_t GetNumberOfBitsPerPixel() const { return m_bitsPerPixel; }
    uint32_t GetSizeOfTextureInBytes() const { return m_sizeInBytes; }
    AccessPermissions GetAccessPermissions() const { return m_access; }
    ResourceUpdater* GetTextureUpdater() const { return m_updater; }
    EnumTransparency GetTransparency() const { return m_transparency; }
    void SetTransparency(EnumTransparency transparency) { m_transparency = transparency; }
    uint8_t GetSerializationCompression() const { return m_serializationCompression; }
    void SetSerializationCompression(uint8_t compression) { m_serializationCompression = compression; }
    bool IsModifying() const { return m_modifying; }
    bool IsWrittenOnce() const { return m_writtenOnce; }
    void ResetFlagWrittenOnce() { m_writtenOnce = false; }
    orvo_api::Texture* GetImpTexture() const { return m_impTexture.Get(); }

    // Pixel access, through the back end.
    void ModifyBegin(bool readBack);
    void ModifyBeginRect(const RectU32& rect, bool readBack);
    // The fourth value is the slice pitch of a volume level.
    void GetImageLODAddress(uint8_t level, uint8_t*& address, uint32_t& pitch, uint32_t& slicePitch);
    // Uploads what was written.
    void ModifyEnd();
    uint32_t GetSizeOfLODInBytes(uint8_t level) const;
    void CopyBackBufferToTexture(const Rect* region, bool copy, bool withAlpha);

    // Bits per pixel of the format's table entry; 0 for a format without one.
    static uint8_t ComputeBitsPerPixel(gfx_tools::EnumPixelFormat format);
    // 1 when height and depth are 1, 2 when only depth is 1, else 3.
    static uint8_t ComputeDimensionality(uint16_t width, uint16_t height, uint16_t depth);
    // Fits a size to the configured capabilities: powers of two, square,
    // at least 16 by 16 for a render target.
    static void FitSizeToPow2IfNeeded(uint16_t& width, uint16_t& height, uint8_t levels,
                                      gfx_tools::EnumPixelFormat format, AccessPermissions access);

    // For the loaders: the five sizes as given, nothing fitted.
    void SetTextureDimensions(uint16_t width, uint16_t requestedWidth, uint16_t height, uint16_t requestedHeight,
                              uint16_t depth);

private:
    // Textures come only from Create and Clone.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    Texture() = default;
    ~Texture() override;

    void Init(gfx_tools::EnumPixelFormat format, uint16_t width, uint16_t height, uint16_t depth, uint8_t levels,
              AccessPermissions access, ResourceUpdater* updater, const uint32_t* levelSizes, bool generateLevels);
    // Makes a new back-end texture from the current description.
    void CreateImplementation(const uint32_t* levelSizes, bool generateLevels);
    // Budgeted access falls back to 0 when the back end refuses the size.
    void ApplyMemoryBudget();
    void SetPixelFormat(gfx_tools::EnumPixelFormat format);

    oxa::RefPtr<orvo_api::Texture> m_impTexture;
    uint8_t m_numberOfLevels = 0;
    uint8_t m_dimensionality = 0;
    gfx_tools::EnumPixelFormat m_pixelFormat = gfx_tools::PIXELFORMAT_UNKNOWN;
    gfx_tools::EnumPixelFormat m_requestedPixelFormat = gfx_tools::PIXELFORMAT_UNKNOWN;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    uint16_t m_depth = 0;
    uint16_t m_requestedWidth = 0;
    uint16_t m_requestedHeight = 0;
    uint16_t m_requestedDepth = 0;
    uint8_t m_bitsPerPixel = 0;
    AccessPermissions m_access = ACCESS_DEFAULT;
    bool m_modifying = false;
    bool m_writtenOnce = false;
    uint32_t m_sizeInBytes = 0;
    ResourceUpdater* m_updater = nullptr;
    EnumTransparency m_transparency = TRANSPARENCY_BLENDED;
    uint8_t m_serializationCompression = 0;
};

// A six-faced texture of one pixel format and edge length, with one level.
// The back end derives its cube textures from this class and holds the
// faces; only the back end creates them.
class CubeTexture : public oxa::RefCounted {
public:
    // A new back-end cube texture, or null when memory is out.
    static CubeTexture* Create(gfx_tools::EnumPixelFormat format, uint16_t size);

    CubeTexture(const CubeTexture&) = delete;
    CubeTexture& operator=(const CubeTexture&) = delete;
    ~CubeTexture() override = default;

    // Makes the top level of the six faces writable.
    virtual void ModifyBegin() = 0;
    // Where a face (0 to 5) lies; other faces, and levels other than 0,
    // leave the outputs untouched.
    virtual void GetFaceAddress(uint32_t face, uint32_t level, void*& address, uint32_t& pitch) = 0;
    // Releases the faces (the platform copy follows).
    virtual void ModifyEnd() = 0;

    gfx_tools::EnumPixelFormat GetPixelFormat() const { return m_pixelFormat; }
    uint16_t GetSize() const { return m_size; }

protected:
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    CubeTexture(gfx_tools::EnumPixelFormat format, uint16_t size) : m_pixelFormat(format), m_size(size) {}

private:
    gfx_tools::EnumPixelFormat m_pixelFormat;
    uint16_t m_size;
};

} // namespace orvo
