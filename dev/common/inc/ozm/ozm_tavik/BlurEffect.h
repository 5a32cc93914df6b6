#pragma once

#include <ozm_tavik/AfterEffect.h>

namespace tavik {

// Motion blur: the picture blended with the previous frames.
class BlurEffect : public AfterEffect {
public:
    BlurEffect() = default;
    // A still enabled effect runs its DeInit first.
    ~BlurEffect() override;

    const char* Name() const override { return "BlurEffect"; }
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;
};

} // namespace tavik
