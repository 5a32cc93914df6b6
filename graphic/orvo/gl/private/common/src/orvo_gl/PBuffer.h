#pragma once

#include <base/AllocationOperators.h>
#include <base/RefCounted.h>

#include <cstdint>

namespace orvo_api {

// The off-screen surface a texture is rendered into: a framebuffer object
// with a colour texture of the texture's size and target and a combined
// depth-stencil renderbuffer. The device makes it current when the texture
// becomes the colour target; the texture samples its colour image.
class PBuffer : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    PBuffer() = default;
    PBuffer(const PBuffer&) = delete;
    PBuffer& operator=(const PBuffer&) = delete;
    ~PBuffer() override;

    // False when the surface cannot be made (nothing is left behind).
    bool Create(uint32_t width, uint32_t height, uint32_t textureTarget);
    void Destroy();
    // Makes the colour image the image of the texture bound on the current
    // unit.
    void BindTexture();
    void ReleaseTexture();
    // Draws into the surface from now on.
    void MakeCurrent();
    // Draws into the window again.
    void RestoreDrawable();

    bool IsBoundAsTexture() const { return m_boundAsTexture; }
    // True when row 0 of the image is its bottom row, as in the window.
    // The surface's image is sampled as every texture is, its row 0 read as
    // the picture's top row (uploaded images and copies of the frame buffer
    // are stored top row first): the projection is flipped while drawing
    // into it, so that a picture drawn there shows upright once sampled.
    bool IsUpright() const { return false; }

private:
    bool m_boundAsTexture = false;
    uint32_t m_framebuffer = 0;
    uint32_t m_colorTexture = 0;
    uint32_t m_depthStencil = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_textureTarget = 0;
    // The context the names belong to.
    uint32_t m_contextSerial = 0;
};

} // namespace orvo_api
