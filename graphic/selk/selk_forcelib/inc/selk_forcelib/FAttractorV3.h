#pragma once

#include <selk_forcelib/ForceClass.h>
#include <selk_forcelib/PlacedForce.h>

namespace selk {
class IAccumulatorV3;
class IPositionV3;
} // namespace selk

namespace selk_forcelib {

class FAttractorV3;

// Pulls every particle towards the attractor's node, or pushes it away.
class FAAttractorV3 final : public ApplierOf<FAAttractorV3, FAttractorV3> {
public:
    bool Initialize() override;
    void Apply() override;

private:
    friend class ApplierOf<FAAttractorV3, FAttractorV3>;
    FAAttractorV3() = default;

    selk::IPositionV3* m_Position = nullptr;
    selk::IAccumulatorV3* m_Accumulator = nullptr;
};

// A point force falling off as 1 / distance, capped at the minimal distance.
// Its node comes from Initialize, which replaces any node given before: a
// node to keep is set after Initialize.
class FAttractorV3 final : public ForceClass<FAttractorV3, PlacedForce, FAAttractorV3, 0x45700644> {
public:
    static const char* GetEditionClassName() { return "AttractorV3"; }
    static void AddParameters(selk::ParameterList& list);

    void Initialize() override;
    void OnClone(const selk::Force* source) override;

    float& GetForce() { return m_AttForce; }
    void SetForce(float force) { m_AttForce = force; }
    float& GetMinimalDistance() { return m_MinDist; }
    void SetMinimalDistance(float distance) { m_MinDist = distance; }

    // Positive attracts, negative repels.
    float m_AttForce = 0.0f;
    float m_MinDist = 0.0f;
};

} // namespace selk_forcelib
