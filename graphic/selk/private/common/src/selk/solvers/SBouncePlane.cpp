#include <selk/SBouncePlane.h>

#include "SolverLoops.h"

#include <selk/ParticleInterfaces.h>
#include <selk/SBackupOldPos.h>

namespace selk {

namespace {

// Whether the two points lie on different sides of the plane (on it being a
// side of its own), without a branch per point.
bool Crosses(const oxa::Plane& plane, const oxa::Vector3& from, const oxa::Vector3& to)
{
    const float a = plane.DistanceTo(from);
    const float b = plane.DistanceTo(to);
    return ((a > 0.0f) - (a < 0.0f)) != ((b > 0.0f) - (b < 0.0f));
}

} // namespace

bool SBouncePlane::Initialize(ParticleSystem* system)
{
    Solver::Initialize(system);
    m_IPosition = system->GetInterface<IPositionV3>();
    m_IOldPosition = system->GetInterface<IOldPositionV3>();
    m_IVelocity = system->GetInterface<IVelocityV3>();
    return true;
}

void SBouncePlane::Shutdown()
{
    m_IPosition = nullptr;
    m_IOldPosition = nullptr;
    m_IVelocity = nullptr;
    Solver::Shutdown();
}

void SBouncePlane::Solve(float&)
{
    if (!m_IPosition || !m_IOldPosition || !m_IVelocity)
        return;
    const ParticleData<oxa::Vector3>& positions = m_IPosition->GetData();
    const ParticleData<oxa::Vector3>& oldPositions = m_IOldPosition->GetData();
    const ParticleData<oxa::Vector3>& velocities = m_IVelocity->GetData();
    const uint32_t count = detail::CommonCount(positions, oldPositions, velocities);
    // Copies: the stores into the particles cannot change them, so they stay
    // in registers.
    const oxa::Plane plane = m_Plane;
    const float speedLossFactor = m_SpeedLossFactor;
    const auto bounce = [&](oxa::Vector3& position, const oxa::Vector3& old, oxa::Vector3& velocity) {
        if (!HasPreviousPosition(old) || !Crosses(plane, old, position))
            return;
        position = old;
        const float speed = velocity.GetLength();
        // A particle at rest has no direction to mirror: it stays at rest.
        if (speed == 0.0f)
            return;
        const oxa::Vector3& normal = plane.Normal();
        const oxa::Vector3 direction = velocity / speed;
        const oxa::Vector3 reflected = direction - 2.0f * direction.Dot(normal) * normal;
        velocity = reflected * (speed * speedLossFactor);
    };
    if (detail::ArePacked(positions, oldPositions, velocities)) {
        oxa::Vector3* const p = positions.m_Data;
        const oxa::Vector3* const o = oldPositions.m_Data;
        oxa::Vector3* const v = velocities.m_Data;
        for (uint32_t i = 0; i < count; ++i)
            bounce(p[i], o[i], v[i]);
        return;
    }
    for (uint32_t i = 0; i < count; ++i)
        bounce(positions[i], oldPositions[i], velocities[i]);
}

} // namespace selk
