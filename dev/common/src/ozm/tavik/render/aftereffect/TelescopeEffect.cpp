#include <ozm_tavik/TelescopeEffect.h>

namespace tavik {

TelescopeEffect::~TelescopeEffect()
{
    Enable(false);
}

void TelescopeEffect::Render(orvo::Texture*, orvo::Texture*, nevra::Node*) {}

} // namespace tavik
