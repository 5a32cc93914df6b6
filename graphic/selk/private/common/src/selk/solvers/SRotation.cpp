#include <selk/SRotation.h>

#include "SolverLoops.h"

#include <selk/ParticleInterfaces.h>

namespace selk {

bool SRotation::Initialize(ParticleSystem* system)
{
    Solver::Initialize(system);
    m_ISpriteRotation = system->GetInterface<ISpriteRotation>();
    m_ISpriteRotationSpeed = system->GetInterface<ISpriteRotationSpeed>();
    return true;
}

void SRotation::Shutdown()
{
    Solver::Shutdown();
    m_ISpriteRotation = nullptr;
    m_ISpriteRotationSpeed = nullptr;
}

template <class Indices>
void SRotation::Generate(const Indices& indices)
{
    if (!m_ISpriteRotation || !m_ISpriteRotationSpeed)
        return;
    const ParticleData<float>& rotations = m_ISpriteRotation->GetData();
    const ParticleData<float>& speeds = m_ISpriteRotationSpeed->GetData();
    if (!detail::HasStorage(rotations, speeds))
        return;
    for (const uint32_t i : indices) {
        rotations[i] = m_InitialRotation.Random();
        speeds[i] = m_InitialRotationSpeed.Random();
    }
}

void SRotation::GenerateNewParticles(uint32_t count)
{
    Generate(detail::NewIndices(*m_System, count));
}

void SRotation::GenerateNewParticles(const oxa::List<uint32_t>& indices)
{
    Generate(indices);
}

void SRotation::Solve(float& dt)
{
    if (!m_ISpriteRotation || !m_ISpriteRotationSpeed)
        return;
    const ParticleData<float>& rotations = m_ISpriteRotation->GetData();
    const ParticleData<float>& speeds = m_ISpriteRotationSpeed->GetData();
    const uint32_t count = detail::CommonCount(rotations, speeds);
    for (uint32_t i = 0; i < count; ++i)
        rotations[i] += speeds[i] * dt;
}

} // namespace selk
