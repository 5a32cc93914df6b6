#include <selk_forcelib/FOrbital.h>

#include <selk/ParticleInterfaces.h>

namespace selk_forcelib {

void FOrbital::Initialize()
{
    selk::Force::Initialize();
    m_OrbitalTargetSpeedAdjust = 0.1f;
    m_RadialTargetSpeedAdjust = 0.1f;
    m_SafetyBandSize = 1.0f;
    m_ID = 0;
}

void FOrbital::OnClone(const selk::Force* source)
{
    selk::Force::OnClone(source);
    const auto* orbital = static_cast<const FOrbital*>(source);
    m_OrbitalTargetSpeedAdjust = orbital->m_OrbitalTargetSpeedAdjust;
    m_RadialTargetSpeedAdjust = orbital->m_RadialTargetSpeedAdjust;
    m_SafetyBandSize = orbital->m_SafetyBandSize;
    m_ID = orbital->m_ID;
}

bool FAOrbital::Initialize()
{
    selk::ForceApplier::Initialize();
    m_Accumulator = Find<selk::IAccumulatorV3>();
    m_Velocity = Find<selk::IVelocityV3>();
    m_Position = Find<selk::IPositionV3>();
    m_OrbitalData = Find<selk::IOrbitalData>();
    return true;
}

void FAOrbital::Apply()
{
    const FOrbital& orbital = RelatedForce();
    if (!m_Accumulator || !m_Velocity || !m_Position || !m_OrbitalData || !orbital.GetNodeConst())
        return;
    const oxa::Vector3 centre = orbital.GetGlobalPosition();
    const float orbitAdjust = orbital.GetOrbitalTargetSpeedAdjust();
    const float radialAdjust = orbital.GetRadialTargetSpeedAdjust();
    const float band = orbital.GetSafetyBandSize();
    const uint32_t id = orbital.GetID();
    const selk::ParticleData<oxa::Vector3>& positions = m_Position->GetData();
    const selk::ParticleData<oxa::Vector3>& velocities = m_Velocity->GetData();
    const selk::ParticleData<oxa::Vector3>& forces = m_Accumulator->GetData();
    const selk::ParticleData<selk::OrbitalData>& orbits = m_OrbitalData->GetData();
    const uint32_t count = selk::detail::CommonCount(positions, velocities, forces, orbits);
    for (uint32_t i = 0; i < count; ++i) {
        const selk::OrbitalData& orbit = orbits[i];
        // Several orbital forces share a system's particles by identifier.
        if (uint32_t(orbit.m_ForceID) != id)
            continue;
        // An orbit of radius 0 has no circle to steer to or hold: a particle
        // that follows one is left to the other forces.
        if (orbit.m_Radius == 0.0f)
            continue;
        oxa::Vector3& force = forces[i];
        const oxa::Vector3 offset = positions[i] - centre;
        const float distance = offset.GetLength();
        if (distance == 0.0f) {
            // A nudge off the centre, where no direction is defined.
            force.z += 0.0001f;
            continue;
        }
        const oxa::Vector3 outward = offset / distance;
        const oxa::Vector3& velocity = velocities[i];
        const float speed = orbit.m_Speed;
        if (distance > orbit.m_Radius + band) {
            // Approach at the orbit's speed, damping the sideways motion.
            const oxa::Vector3 inward = -outward;
            const float inwardSpeed = inward.Dot(velocity);
            force += radialAdjust * (inward * (speed - inwardSpeed) - (velocity - inwardSpeed * inward));
            continue;
        }
        // Travel along the orbit, damping the radial motion and the motion
        // along the axis; the centripetal term holds the circle.
        const float outwardSpeed = outward.Dot(velocity);
        const oxa::Vector3 tangential = velocity - outwardSpeed * outward;
        const oxa::Vector3 travel = oxa::CrossProduct(orbit.m_Axis, outward);
        force += orbitAdjust * (travel * (speed - travel.Dot(tangential)) - outwardSpeed * outward -
                                tangential.Dot(orbit.m_Axis) * orbit.m_Axis);
        force -= (speed * speed / orbit.m_Radius) * outward;
    }
}

} // namespace selk_forcelib
