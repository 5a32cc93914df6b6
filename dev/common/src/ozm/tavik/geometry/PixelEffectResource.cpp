#include <ozm_tavik/PixelEffectResource.h>

#include <orvo/Effect.h>

namespace tavik {

const ozm_base::Class PixelEffectResource::ms_class("PixelEffectResource", &Resource::ms_class, 0, nullptr);

PixelEffectResource::PixelEffectResource(const char* name, orvo::Effect* effect) : m_Effect(effect)
{
    SetName(name);
}

PixelEffectResource::~PixelEffectResource() = default;

void PixelEffectResource::SetEffect(orvo::Effect* effect)
{
    m_Effect = effect;
}

} // namespace tavik
