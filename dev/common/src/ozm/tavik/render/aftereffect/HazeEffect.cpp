#include <ozm_tavik/HazeEffect.h>

namespace tavik {

HazeEffect::HazeEffect()
{
    // It draws over its own input.
    ReusesInBufferAsOutBuffer(true);
}

HazeEffect::~HazeEffect()
{
    Enable(false);
}

void HazeEffect::Render(orvo::Texture*, orvo::Texture*, nevra::Node*) {}

} // namespace tavik
