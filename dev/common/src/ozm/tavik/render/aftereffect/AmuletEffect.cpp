#include <ozm_tavik/AmuletEffect.h>

namespace tavik {

AmuletEffect::AmuletEffect()
{
    // It draws over its own input.
    ReusesInBufferAsOutBuffer(true);
}

AmuletEffect::~AmuletEffect()
{
    Enable(false);
}

void AmuletEffect::Render(orvo::Texture*, orvo::Texture*, nevra::Node*) {}

} // namespace tavik
