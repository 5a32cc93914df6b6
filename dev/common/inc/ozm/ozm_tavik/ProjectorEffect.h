#pragma once

#include <ozm_tavik/TextureBoxRenderEffect.h>

namespace tavik {

// Projector light on the texture boxes. Declared with its scratch buffers so that
// the renderer can select it; Render draws nothing yet.
class ProjectorEffect : public TextureBoxRenderEffect {
public:
    const char* Name() const override { return "ProjectorEffect"; }
    uint32_t GetNbrOfScratchBuffers() const override;
    void GetScratchBuffersSizes(float (&sizes)[kMaxScratchBuffers]) const override;
    void Render(TextureBox* box, uint32_t layer, orvo::Texture* const* textures, uint32_t textureCount,
                nevra::Node* cameraNode, nevra::NodeVisitorRender& visitor) override;
};

} // namespace tavik
