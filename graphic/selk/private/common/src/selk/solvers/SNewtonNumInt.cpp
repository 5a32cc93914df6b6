/*
 * Moves particles one time step on, taking the mean of the old and new acceleration for the
 * velocity and the mean of the old and new velocity for the position. The accumulated force serves
 * directly as the new acceleration and is kept for the next step; the accumulator itself is only
 * read.
 */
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
    // Half the step, as both updates multiply it by a sum of two values to get a mean.
    const float h = dt * 0.5f;
    if (detail::ArePacked(positions, velocities, accelerations, forces)) {
        // One run of floats, each component as the vector form computes it,
        // which the compiler vectorises.
        float* const p = detail::Floats(positions);
        float* const v = detail::Floats(velocities);
        float* const a = detail::Floats(accelerations);
        const float* const f = detail::Floats(forces);
        for (size_t k = 0; k < size_t(count) * 3; ++k) {
            const float force = f[k];
            // For a step of 0.1, velocity 2, acceleration 4 and force 6, the new velocity is 2 +
            // 0.05 * 10 = 2.5, and the position moves by 0.05 * 4.5 = 0.225.
            const float newVelocity = v[k] + h * (a[k] + force);
            // Needs the old velocity, so it comes before the store into v.
            p[k] += h * (v[k] + newVelocity);
            v[k] = newVelocity;
            a[k] = force;
        }
        return;
    }
    // The same steps for data that is not packed, one vector at a time.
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
