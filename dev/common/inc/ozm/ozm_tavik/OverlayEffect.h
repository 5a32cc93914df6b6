#pragma once

#include <ozm_tavik/AfterEffect.h>

namespace tavik {

// Lays a picture over the rendered frame.
class OverlayEffect : public AfterEffect {
public:
    OverlayEffect() = default;
    // A still enabled effect runs its DeInit first.
    ~OverlayEffect() override;

    const char* Name() const override { return "OverlayEffect"; }
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;
};

} // namespace tavik
