#pragma once

#include <selk_forcelib/FPositional.h>
#include <selk_forcelib/ForceClass.h>

#include <cstdint>

namespace selk {
class IAccumulatorV3;
class IOrbitalData;
class IPositionV3;
class IVelocityV3;
} // namespace selk

namespace selk_forcelib {

class FOrbital;

class FAOrbital final : public ApplierOf<FAOrbital, FOrbital> {
public:
    bool Initialize() override;
    void Apply() override;

private:
    friend class ApplierOf<FAOrbital, FOrbital>;
    FAOrbital() = default;

    selk::IAccumulatorV3* m_Accumulator = nullptr;
    selk::IVelocityV3* m_Velocity = nullptr;
    selk::IPositionV3* m_Position = nullptr;
    selk::IOrbitalData* m_OrbitalData = nullptr;
};

// Steers the particles that follow it (their orbital data names its
// identifier) onto circles around its node: from outside the safety band
// towards the node, inside it along the orbit.
class FOrbital final : public ForceClass<FOrbital, FPositional, FAOrbital, 0x49C001BC> {
public:
    static const char* GetEditionClassName() { return "FOrbital"; }

    void Initialize() override;
    void OnClone(const selk::Force* source) override;

    void SetOrbitalTargetSpeedAdjust(float adjust) { m_OrbitalTargetSpeedAdjust = adjust; }
    float GetOrbitalTargetSpeedAdjust() const { return m_OrbitalTargetSpeedAdjust; }
    void SetRadialTargetSpeedAdjust(float adjust) { m_RadialTargetSpeedAdjust = adjust; }
    float GetRadialTargetSpeedAdjust() const { return m_RadialTargetSpeedAdjust; }
    void SetSafetyBandSize(float size) { m_SafetyBandSize = size; }
    float GetSafetyBandSize() const { return m_SafetyBandSize; }
    void SetID(uint32_t id) { m_ID = id; }
    uint32_t GetID() const { return m_ID; }

private:
    float m_OrbitalTargetSpeedAdjust = 0.1f;
    float m_RadialTargetSpeedAdjust = 0.1f;
    float m_SafetyBandSize = 1.0f;
    uint32_t m_ID = 0;
};

} // namespace selk_forcelib
