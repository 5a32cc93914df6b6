/*
 * Sets up and drops the geometries of an after effect: ResetPointers clears four of them through
 * their setters, and ShowMiddleGeometry draws the moon effect geometry as the middle one.
 */
#include <ozm_tavik/TelescopeEffect.h>

#include "FullScreenPass.h"

namespace tavik {

TelescopeEffect::~TelescopeEffect() = default;

void TelescopeEffect::ResetPointers()
{
    SetLensGeometry(nullptr);
    SetHighlightGeometry(nullptr);
    SetMoonEffectGeometry(nullptr);
    SetSnapshotGeometry(nullptr);
}

void TelescopeEffect::PrepareTarget()
{
    if (orvo::Device* device = fullscreen::CurrentDevice())
        device->SetPixelAspectRatioCorrection(true);
}

void TelescopeEffect::ShowMiddleGeometry()
{
    m_View.Show(m_MoonEffectGeometry);
}

} // namespace tavik
