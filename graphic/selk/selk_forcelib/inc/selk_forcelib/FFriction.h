/*
 * Pairs a force holding one friction coefficient with an applier that does the work on one
 * particle system's channels. ApplyToParticleSystem, from ForceClass, creates one applier per
 * system.
 */
#pragma once

#include <selk_forcelib/ForceClass.h>

namespace selk {
class IAccumulatorV3;
class IVelocityV3;
} // namespace selk

namespace selk_forcelib {

class FFriction;

// Subtracts friction × velocity from every particle's accumulator.
class FAFriction final : public ApplierOf<FAFriction, FFriction> {
public:
    bool Initialize() override;
    void Apply() override;

private:
    // Lets ApplierOf::Create reach the private constructor, so appliers are made on the heap, as
    // Destroy's delete this requires.
    friend class ApplierOf<FAFriction, FFriction>;
    FAFriction() = default;

    selk::IAccumulatorV3* m_Accumulator = nullptr;
    selk::IVelocityV3* m_Velocity = nullptr;
};

// A drag proportional to each particle's velocity.
class FFriction final : public ForceClass<FFriction, selk::Force, FAFriction, 0x49C00184> {
public:
    static const char* GetEditionClassName() { return "FFriction"; }

    void Initialize() override;
    void OnClone(const selk::Force* source) override;

    void SetFriction(float friction) { m_Friction = friction; }
    float GetFriction() const { return m_Friction; }

    float m_Friction = 0.0f;
};

} // namespace selk_forcelib
