#pragma once

#include <base/AllocationOperators.h>
#include <base/Vector3.h>

namespace tavik {

// A change of the view run once per frame by COrientationUpdateManager,
// which owns it and deletes it when Apply reports it finished.
class COrientationModifier {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    // A negative lifetime (seconds) never runs out.
    explicit COrientationModifier(float lifetime) : m_Lifetime(lifetime) {}
    COrientationModifier(const COrientationModifier&) = default;
    COrientationModifier& operator=(const COrientationModifier&) = default;
    virtual ~COrientationModifier() = default;

    // One frame step of `dt` seconds; true when the modifier has finished.
    virtual bool Apply(float dt) = 0;

    float GetLifetime() const { return m_Lifetime; }

protected:
    // Counts the lifetime down by `dt`; true once it falls below 0. A
    // lifetime of 0 ends at the first step with dt > 0.
    bool IsExpired(float dt);

private:
    float m_Lifetime;
};

// Hands its force to the manager every frame of its lifetime.
class COrientationModifierForce : public COrientationModifier {
public:
    COrientationModifierForce(const oxa::Vector3& force, float lifetime)
        : COrientationModifier(lifetime), m_Force(force)
    {
    }
    bool Apply(float dt) override;

private:
    oxa::Vector3 m_Force;
};

// Adds its velocity to the manager's every frame of its lifetime, so that
// the inertial decay restarts each frame.
class COrientationModifierVelocity : public COrientationModifier {
public:
    COrientationModifierVelocity(const oxa::Vector3& velocity, float lifetime)
        : COrientationModifier(lifetime), m_Velocity(velocity)
    {
    }
    bool Apply(float dt) override;
    void SetVelocity(const oxa::Vector3& velocity) { m_Velocity = velocity; }

private:
    oxa::Vector3 m_Velocity;
};

} // namespace tavik
