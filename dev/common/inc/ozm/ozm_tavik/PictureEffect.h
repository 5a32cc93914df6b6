#pragma once

#include <ozm_tavik/AfterEffect.h>

namespace tavik {

// Shows a picture over the rendered frame.
class PictureEffect : public AfterEffect {
public:
    PictureEffect() = default;
    // A still enabled effect runs its DeInit first.
    ~PictureEffect() override;

    const char* Name() const override { return "PictureEffect"; }
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;
};

} // namespace tavik
