/*
 * Remembers where each particle was, so that other solvers can tell what it crossed since. New
 * particles get a marker instead of a position, and Solve replaces it with the current one, so its
 * place among the solvers decides which movement they see.
 */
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
    // With the marker, HasPreviousPosition lets the plane solvers skip a particle that has not
    // moved yet.
    detail::FillElements(m_IOldPosition, detail::NewIndices(*m_System, count), NoPreviousPosition());
}

void SBackupOldPos::GenerateNewParticles(const oxa::List<uint32_t>& indices)
{
    detail::FillElements(m_IOldPosition, indices, NoPreviousPosition());
}

void SBackupOldPos::Solve(float&)
{
    if (!m_IPosition || !m_IOldPosition)
        return;
    const ParticleData<oxa::Vector3>& positions = m_IPosition->GetData();
    const ParticleData<oxa::Vector3>& oldPositions = m_IOldPosition->GetData();
    // Limited to the elements both arrays have.
    const uint32_t count = detail::CommonCount(positions, oldPositions);
    for (uint32_t i = 0; i < count; ++i)
        oldPositions[i] = positions[i];
}

} // namespace selk
