#include <ozm_tavik/WarpEffect.h>

namespace tavik {

WarpEffect::~WarpEffect()
{
    Enable(false);
}

void WarpEffect::Render(orvo::Texture*, orvo::Texture*, nevra::Node*) {}

} // namespace tavik
