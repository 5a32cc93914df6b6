#include <ozm_tavik/BlurEffect.h>

namespace tavik {

BlurEffect::~BlurEffect()
{
    Enable(false);
}

void BlurEffect::Render(orvo::Texture*, orvo::Texture*, nevra::Node*) {}

} // namespace tavik
