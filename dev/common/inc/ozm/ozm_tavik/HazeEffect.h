#pragma once

#include <ozm_tavik/AfterEffect.h>

namespace tavik {

// Blends a blurred, down-sampled copy of the picture over it.
class HazeEffect : public AfterEffect {
public:
    HazeEffect();
    // A still enabled effect runs its DeInit first.
    ~HazeEffect() override;

    const char* Name() const override { return "HazeEffect"; }
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;
};

} // namespace tavik
