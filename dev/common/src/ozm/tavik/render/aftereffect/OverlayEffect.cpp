#include <ozm_tavik/OverlayEffect.h>

namespace tavik {

OverlayEffect::~OverlayEffect()
{
    Enable(false);
}

void OverlayEffect::Render(orvo::Texture*, orvo::Texture*, nevra::Node*) {}

} // namespace tavik
