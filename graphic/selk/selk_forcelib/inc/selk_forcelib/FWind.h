#pragma once

#include <selk_forcelib/FPositional.h>
#include <selk_forcelib/ForceClass.h>

namespace selk {
class IAccumulatorV3;
class IPositionV3;
} // namespace selk

namespace selk_forcelib {

class FWind;

class FAWind final : public ApplierOf<FAWind, FWind> {
public:
    bool Initialize() override;
    void Apply() override;

private:
    friend class ApplierOf<FAWind, FWind>;
    FAWind() = default;

    selk::IAccumulatorV3* m_Accumulator = nullptr;
    selk::IPositionV3* m_Position = nullptr;
};

// Blows along its node's Y axis, at full strength at the node and fading
// linearly to nothing at the radius.
class FWind final : public ForceClass<FWind, FPositional, FAWind, 0x49C00180> {
public:
    static const char* GetEditionClassName() { return "FWind"; }

    void Initialize() override;
    void OnClone(const selk::Force* source) override;

    void SetMaxForce(float force) { m_MaxForce = force; }
    float GetMaxForce() const { return m_MaxForce; }
    void SetRadius(float radius) { m_Radius = radius; }
    float GetRadius() const { return m_Radius; }

private:
    float m_MaxForce = 0.0f;
    float m_Radius = 1.0f;
};

} // namespace selk_forcelib
