#include <selk/SBackupOldPos.h>

#include "SolverLoops.h"

#include <selk/ParticleInterfaces.h>

namespace selk {

bool SBackupOldPos::Initialize(ParticleSystem* system)
{
    Solver::Initialize(system);
    m_IPosition = system->GetInterface<IPositionV3>();
    m_IOldPosition = system->GetInterface<IOldPositionV3>();
    return true;
}

void SBackupOldPos::Shutdown()
{
    m_IPosition = nullptr;
    m_IOldPosition = nullptr;
    Solver::Shutdown();
}

void SBackupOldPos::GenerateNewParticles(uint32_t count)
{
    if (!m_IOldPosition || count == 0)
        return;
    const ParticleData<oxa::Vector3>& oldPositions = m_IOldPosition->GetData();
    if (!detail::HasStorage(oldPositions))
        return;
    for (const uint32_t i : detail::NewIndices(*m_System, count))
        oldPositions[i] = NoPreviousPosition();
}

void SBackupOldPos::GenerateNewParticles(const oxa::List<uint32_t>& indices)
{
    if (!m_IOldPosition)
        return;
    const ParticleData<oxa::Vector3>& oldPositions = m_IOldPosition->GetData();
    if (!detail::HasStorage(oldPositions))
        return;
    for (const uint32_t i : indices)
        oldPositions[i] = NoPreviousPosition();
}

void SBackupOldPos::Solve(float&)
{
    if (!m_IPosition || !m_IOldPosition)
        return;
    const ParticleData<oxa::Vector3>& positions = m_IPosition->GetData();
    const ParticleData<oxa::Vector3>& oldPositions = m_IOldPosition->GetData();
    const uint32_t count = detail::CommonCount(positions, oldPositions);
    for (uint32_t i = 0; i < count; ++i)
        oldPositions[i] = positions[i];
}

} // namespace selk
