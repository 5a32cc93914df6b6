#pragma once

#include <ozm_tavik/AfterEffect.h>

namespace tavik {

// Maps the picture onto a deforming grid.
class WarpEffect : public AfterEffect {
public:
    WarpEffect() = default;
    // A still enabled effect runs its DeInit first.
    ~WarpEffect() override;

    const char* Name() const override { return "WarpEffect"; }
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;
};

} // namespace tavik
