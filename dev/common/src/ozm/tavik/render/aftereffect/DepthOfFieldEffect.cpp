#include <ozm_tavik/DepthOfFieldEffect.h>

namespace tavik {

DepthOfFieldEffect::~DepthOfFieldEffect()
{
    Enable(false);
}

void DepthOfFieldEffect::Render(orvo::Texture*, orvo::Texture*, nevra::Node*) {}

} // namespace tavik
