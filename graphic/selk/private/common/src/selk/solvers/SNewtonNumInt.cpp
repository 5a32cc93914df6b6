#include <selk/SNewtonNumInt.h>

#include "SolverLoops.h"

#include <selk/ParticleInterfaces.h>

namespace selk {

bool SNewtonNumInt::Initialize(ParticleSystem* system)
{
    Solver::Initialize(system);
    m_IPosition = system->GetInterface<IPositionV3>();
    m_IVelocity = system->GetInterface<IVelocityV3>();
    m_IAcceleration = system->GetInterface<IAccelerationV3>();
    m_IAccumulator = system->GetInterface<IAccumulatorV3>();
    return true;
}

void SNewtonNumInt::Shutdown()
{
    m_IPosition = nullptr;
    m_IVelocity = nullptr;
    m_IAcceleration = nullptr;
    m_IAccumulator = nullptr;
    Solver::Shutdown();
}

void SNewtonNumInt::Solve(float& dt)
{
    if (!m_IPosition || !m_IVelocity || !m_IAcceleration || !m_IAccumulator)
        return;
    const ParticleData<oxa::Vector3>& positions = m_IPosition->GetData();
    const ParticleData<oxa::Vector3>& velocities = m_IVelocity->GetData();
    const ParticleData<oxa::Vector3>& accelerations = m_IAcceleration->GetData();
    const ParticleData<oxa::Vector3>& forces = m_IAccumulator->GetData();
    const uint32_t count = detail::CommonCount(positions, velocities, accelerations, forces);
    const float h = dt * 0.5f;
    for (uint32_t i = 0; i < count; ++i) {
        const oxa::Vector3 force = forces[i];
        oxa::Vector3& acceleration = accelerations[i];
        oxa::Vector3& velocity = velocities[i];
        const oxa::Vector3 newVelocity = velocity + h * (acceleration + force);
        positions[i] += h * (velocity + newVelocity);
        velocity = newVelocity;
        acceleration = force;
    }
}

} // namespace selk
