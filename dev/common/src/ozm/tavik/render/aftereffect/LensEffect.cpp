#include <ozm_tavik/LensEffect.h>

namespace tavik {

LensEffect::~LensEffect()
{
    Enable(false);
}

void LensEffect::Render(orvo::Texture*, orvo::Texture*, nevra::Node*) {}

} // namespace tavik
