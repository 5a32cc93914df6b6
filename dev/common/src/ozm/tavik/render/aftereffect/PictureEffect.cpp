#include <ozm_tavik/PictureEffect.h>

namespace tavik {

PictureEffect::~PictureEffect()
{
    Enable(false);
}

void PictureEffect::Render(orvo::Texture*, orvo::Texture*, nevra::Node*) {}

} // namespace tavik
