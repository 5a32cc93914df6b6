#pragma once

#include <ozm_tavik/AfterEffect.h>

namespace tavik {

// Shows the picture on a lens model seen through a camera of its own.
class LensEffect : public AfterEffect {
public:
    LensEffect() = default;
    // A still enabled effect runs its DeInit first.
    ~LensEffect() override;

    const char* Name() const override { return "LensEffect"; }
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;
};

} // namespace tavik
