#pragma once

#include <orvo/Rect.h>
#include <orvo/Texture.h>

#include <base/AllocationOperators.h>
#include <base/RefCounted.h>
#include <loaders/PixelFormat.h>

#include <cstdint>

namespace orvo_api {

// The back end's half of a texture: the pixels and the platform texture. The
// class is declared once for every back end; each defines the operations and
// its own data (`Body`).
class Texture : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // Creates the platform texture for the description.
    Texture(orvo::Texture* owner, gfx_tools::EnumPixelFormat format, uint8_t dimensionality, uint16_t width,
            uint16_t height, uint16_t depth, uint8_t bitsPerPixel, uint8_t levels, const uint32_t* levelSizes,
            orvo::AccessPermissions access, orvo::ResourceUpdater* updater, bool generateLevels);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() override;

    void ModifyBegin(bool readBack);
    void ModifyBeginRect(const orvo::RectU32& rect, bool readBack);
    // Where a level of the writable pixels lies: address, row pitch and
    // slice pitch.
    void GetImageLODAddress(uint8_t level, uint8_t*& address, uint32_t& pitch, uint32_t& slicePitch);
    // Uploads the written levels to the platform.
    void ModifyEnd();
    uint32_t GetSizeOfLODInBytes(uint8_t level) const;
    void CopyBackBufferToTexture(const orvo::Rect* region, bool copy, bool withAlpha);
    // Reads this render target's pixels (the region, as fractions measured
    // from its top-left corner, or all of them) into `target`'s modifiable
    // copy, the region's top row first.
    void CreateModifiableTexture(Texture* target, uint16_t requestedWidth, uint16_t requestedHeight,
                                 const orvo::Rect* region);
    // A copy of the implementation for `owner`, the core texture's copy.
    Texture* Clone(orvo::Texture* owner, orvo::EnumCloneType kind) const;

    orvo::Texture* GetOwner() const { return m_owner; }

    // The bytes of all levels: the sum of `levelSizes` when given (the sizes
    // of compressed data), else computed from the size, each level halving
    // every side down to 1; a block-compressed level takes at least one
    // block.
    static uint32_t ComputeLevelSizes(gfx_tools::EnumPixelFormat format, uint8_t dimensionality, uint16_t width,
                                      uint16_t height, uint16_t depth, uint8_t bitsPerPixel, uint8_t levels,
                                      const uint32_t* levelSizes);
    // The format a texture requested in `format` is held in: the same when
    // the platform can hold it, else the closest one it can.
    static gfx_tools::EnumPixelFormat GetPixelFormatInfo(gfx_tools::EnumPixelFormat format);
    // True when a texture of `size` bytes still fits the memory budget.
    static bool CheckMemoryBudget(uint32_t size);

    struct Body; // the back end's platform data
    Body& GetBody() const { return *m_body; }

private:
    Texture(orvo::Texture* owner, Body* body);

    orvo::Texture* m_owner;
    Body* m_body = nullptr;
};

} // namespace orvo_api
