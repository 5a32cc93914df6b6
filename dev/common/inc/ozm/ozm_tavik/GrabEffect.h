#pragma once

#include <ozm_tavik/AfterEffect.h>

namespace tavik {

// Captures the rendered frame into a texture for the logic.
class GrabEffect : public AfterEffect {
public:
    GrabEffect();
    // A still enabled effect runs its DeInit first.
    ~GrabEffect() override;

    const char* Name() const override { return "GrabEffect"; }
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;
};

} // namespace tavik
