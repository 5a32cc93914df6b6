#include <selk/SBouncePlane.h>

#include "SolverLoops.h"

#include <selk/ParticleInterfaces.h>
#include <selk/SBackupOldPos.h>

namespace selk {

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
    const oxa::Vector3& normal = m_Plane.Normal();
    for (uint32_t i = 0; i < count; ++i) {
        const oxa::Vector3& old = oldPositions[i];
        if (!HasPreviousPosition(old) || m_Plane.WhichSide(old) == m_Plane.WhichSide(positions[i]))
            continue;
        positions[i] = old;
        oxa::Vector3& velocity = velocities[i];
        const float speed = velocity.GetLength();
        // A particle at rest has no direction to mirror: it stays at rest.
        if (speed == 0.0f)
            continue;
        const oxa::Vector3 direction = velocity / speed;
        const oxa::Vector3 reflected = direction - 2.0f * direction.Dot(normal) * normal;
        velocity = reflected * (speed * m_SpeedLossFactor);
    }
}

} // namespace selk
