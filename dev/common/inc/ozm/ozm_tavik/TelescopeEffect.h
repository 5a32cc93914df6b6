#pragma once

#include <ozm_tavik/LensEffect.h>

namespace tavik {

// Shows the picture through a telescope model, with the pixel-aspect
// correction on, and a moon-effect geometry between the highlight and the
// snapshot; it can fade out.
class TelescopeEffect : public LensEffectBase {
public:
    TelescopeEffect() = default;
    // A still enabled effect runs its DeInit first.
    ~TelescopeEffect() override;

    const char* Name() const override { return "TelescopeEffect"; }

    void SetMoonEffectGeometry(GeometryResource* geometry) { m_MoonEffectGeometry = geometry; }
    // Forgets all four geometries.
    void ResetPointers();

protected:
    void ShowMiddleGeometry() override;
    void PrepareTarget() override;

private:
    GeometryResource* m_MoonEffectGeometry = nullptr;
};

} // namespace tavik
