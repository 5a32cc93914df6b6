#pragma once

#include <selk_forcelib/FPositional.h>
#include <selk_forcelib/ForceClass.h>

namespace selk {
class IAccumulatorV3;
class IPositionV3;
} // namespace selk

namespace selk_forcelib {

class FRayRepulsor;

class FARayRepulsor final : public ApplierOf<FARayRepulsor, FRayRepulsor> {
public:
    bool Initialize() override;
    void Apply() override;

private:
    friend class ApplierOf<FARayRepulsor, FRayRepulsor>;
    FARayRepulsor() = default;

    selk::IAccumulatorV3* m_Accumulator = nullptr;
    selk::IPositionV3* m_Position = nullptr;
};

// Pushes particles away from a segment of its node's Y axis, MaxDistance
// long. Data tuned to it compares a particle's distance with the squared
// radius and weakens the push by the square root of that distance.
class FRayRepulsor final : public ForceClass<FRayRepulsor, FPositional, FARayRepulsor, 0x49C001CB> {
public:
    static const char* GetEditionClassName() { return "FRayRepulsor"; }

    void Initialize() override;
    void OnClone(const selk::Force* source) override;

    void SetStrength(float strength) { m_Strength = strength; }
    float GetStrength() const { return m_Strength; }
    void SetRadius(float radius) { m_Radius = radius; }
    float GetRadius() const { return m_Radius; }
    void SetMaxDistance(float distance) { m_MaxDistance = distance; }
    float GetMaxDistance() const { return m_MaxDistance; }

private:
    float m_Strength = 0.0f;
    float m_Radius = 0.0f;
    float m_MaxDistance = 0.0f;
};

} // namespace selk_forcelib
