#pragma once

#include <ozm_tavik/ScratchBufferRequester.h>

#include <cstdint>

namespace nevra {
class Node;
class NodeVisitorRender;
} // namespace nevra

namespace orvo {
class Texture;
} // namespace orvo

namespace tavik {

class TextureBox;

// An effect the texture-box renderer may draw a layer's texture box with in
// place of the plain drawing (shadows, projected light, specular light). The
// renderer asks it how many scratch buffers it needs and of which sizes,
// borrows them from the after-effect manager while the effect is current,
// and hands their textures to Render.
class TextureBoxRenderEffect : public ScratchBufferRequester {
public:
    // The most scratch buffers an effect may ask for.
    static constexpr uint32_t kMaxScratchBuffers = 6;

    TextureBoxRenderEffect() = default;
    TextureBoxRenderEffect(const TextureBoxRenderEffect&) = delete;
    TextureBoxRenderEffect& operator=(const TextureBoxRenderEffect&) = delete;
    ~TextureBoxRenderEffect() override = default;

    // How many scratch buffers Render needs (at most kMaxScratchBuffers).
    virtual uint32_t GetNbrOfScratchBuffers() const = 0;
    // Their sizes, each a scale of the screen size; entries past the count
    // are not written.
    virtual void GetScratchBuffersSizes(float (&sizes)[kMaxScratchBuffers]) const = 0;
    // Draws the box of a root layer through the camera node, with the
    // textures of the scratch buffers lent to it.
    virtual void Render(TextureBox* box, uint32_t layer, orvo::Texture* const* textures, uint32_t textureCount,
                        nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor) = 0;
};

} // namespace tavik
