#include <ozm_tavik/GrabEffect.h>

namespace tavik {

GrabEffect::GrabEffect()
{
    // It draws over its own input.
    ReusesInBufferAsOutBuffer(true);
}

GrabEffect::~GrabEffect()
{
    Enable(false);
}

void GrabEffect::Render(orvo::Texture*, orvo::Texture*, nevra::Node*) {}

} // namespace tavik
