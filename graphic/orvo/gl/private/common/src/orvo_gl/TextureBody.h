#pragma once

#include <orvo_gl/PBuffer.h>

#include <orvo/Texture.h>
#include <orvo_api/Texture.h>

#include <base/RefPtr.h>
#include <loaders/PixelFormat.h>

#include <cstdint>
#include <vector>

namespace orvo_api {

// The OpenGL texture's own data: the description, a system-memory copy of
// every level in the layout the loaders fill, the OpenGL texture object and
// the off-screen surface of a render target.
struct Texture::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    struct Level {
        uint32_t size = 0;
        // Into the copy; null while there is no copy.
        uint8_t* address = nullptr;
        uint32_t rowPitch = 0;
        uint32_t slicePitch = 0;
        // The level's sides, each at least 1.
        uint16_t width = 1;
        uint16_t height = 1;
        uint16_t depth = 1;
    };

    Body() = default;
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    ~Body();

    // Keeps the description, chooses the OpenGL target and the upload
    // arguments, lays out the levels and allocates the copy (a render
    // target's when its pixels are first asked for). False when memory is
    // out (the texture then holds no copy).
    bool Setup(gfx_tools::EnumPixelFormat format, uint8_t dimensionality, uint16_t width, uint16_t height,
               uint16_t depth, uint8_t bitsPerPixel, uint8_t levelCount, const uint32_t* levelSizes,
               uint32_t access, bool generateMipmaps);
    // Power of two, and the target that follows from it.
    void SelectTarget();
    // Allocates the copy when there is none, with OpenGL's pixels when the
    // copy was given up to it or `readBack` asks for them; false when memory
    // is out. Raises oxa::Exception, keeping no copy, when those pixels
    // cannot be read.
    bool EnsureCopy(bool readBack = false);
    // True when OpenGL holds the texture's pixels under the context that is
    // current, so that they can be read back.
    bool HoldsPixelsInTheCurrentContext() const;
    void ReleaseCopy();
    // Reads every level back from the OpenGL object into the copy. Raises
    // oxa::Exception when no context is current, when the object went with
    // the context it was made under, or when OpenGL reports the read failed.
    void ReadBackCopy();

    // Makes the OpenGL object on first use and binds it (with the surface
    // image of a sampled render target).
    void Bind();
    // Makes the OpenGL object under the context `serial` and binds it; for
    // Bind.
    void MakeObject(uint32_t serial);
    // The parameters of the object sampled after Bind, null when they are
    // not kept (a render target samples its surface's image).
    int32_t* KnownSamplerParameters()
    {
        return access == orvo::ACCESS_RENDER_TARGET && offscreen ? nullptr : samplerParameters;
    }
    // Hands the copy's levels to OpenGL. Raises oxa::Exception when the
    // pixels were given up to an object whose context is gone.
    void Upload();
    // Deletes the OpenGL object if its context is current.
    void DeleteObject();

    uint8_t dimensionality = 0;
    uint8_t bitsPerPixel = 0;
    uint8_t levelCount = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t depth = 0;
    uint32_t access = 0;
    std::vector<Level> levels;
    uint8_t* copy = nullptr;
    uint32_t totalSize = 0;
    // The copy of a plain texture is given up at its first upload, when
    // OpenGL holds its pixels: most are loaded once and only drawn. The
    // first access to its pixels after that reads them back, and the copy
    // is kept from then on (the texture is one that is read or changed).
    bool copyInDriver = false;
    bool keepsCopy = false;
    gfx_tools::EnumPixelFormat format = gfx_tools::PIXELFORMAT_UNKNOWN;
    bool generateMipmaps = false;
    uint32_t name = 0;
    // The context the name belongs to.
    uint32_t nameContext = 0;
    // The wrap and filter parameters the object was last given (S, T,
    // magnification, minification), -1 while not known: they stay with the
    // object, so a stage only sends the ones that differ.
    int32_t samplerParameters[4] = {-1, -1, -1, -1};
    uint32_t target = 0;
    uint32_t internalFormat = 0;
    uint32_t pixelFormat = 0;
    uint32_t pixelType = 0;
    bool powerOfTwo = true;
    oxa::RefPtr<PBuffer> offscreen;
};

// The bytes of a level of `format` of the given sides, a block-compressed
// level taking at least one block.
uint32_t ComputeLevelSize(gfx_tools::EnumPixelFormat format, uint16_t width, uint16_t height, uint16_t depth,
                          uint8_t bitsPerPixel);

} // namespace orvo_api
