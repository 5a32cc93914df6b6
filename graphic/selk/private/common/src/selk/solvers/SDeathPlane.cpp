/*
 * Finds particles that changed sides of a plane since their old position, signals each crossing
 * and, if set to, lists the particle for death. It refreshes the old positions itself as it goes,
 * so a solver that runs later sees no movement left to compare.
 */
#include <selk/SDeathPlane.h>

#include "SolverLoops.h"

#include <selk/ParticleInterfaces.h>
#include <selk/SBackupOldPos.h>

namespace selk {

bool SDeathPlane::Initialize(ParticleSystem* system)
{
    Solver::Initialize(system);
    m_IPosition = system->GetInterface<IPositionV3>();
    m_IOldPosition = system->GetInterface<IOldPositionV3>();
    m_IDeathList = system->GetInterface<IDeathList>();
    return true;
}

void SDeathPlane::Shutdown()
{
    m_IDeathList = nullptr;
    m_IPosition = nullptr;
    m_IOldPosition = nullptr;
    Solver::Shutdown();
}

void SDeathPlane::Solve(float&)
{
    if (!m_IPosition || !m_IOldPosition || !m_IDeathList)
        return;
    const ParticleData<oxa::Vector3>& positions = m_IPosition->GetData();
    const ParticleData<oxa::Vector3>& oldPositions = m_IOldPosition->GetData();
    const uint32_t count = detail::CommonCount(positions, oldPositions);
    // An ascending pass of its own: deaths listed earlier in the frame are
    // merged with, never listed twice.
    m_IDeathList->Begin();
    for (uint32_t i = 0; i < count; ++i) {
        const oxa::Vector3& position = positions[i];
        oxa::Vector3& old = oldPositions[i];
        // A new particle has no earlier point to test, so it only gets its position stored.
        if (HasPreviousPosition(old)) {
            for (const oxa::Plane& plane : m_Planes) {
                if (plane.WhichSide(old) == plane.WhichSide(position))
                    continue;
                // Sent whether or not the particle is killed, and before the old position is
                // overwritten, so it carries the point before the crossing.
                m_SignalCrossing.Emit(i, old);
                if (m_KillParticles)
                    m_IDeathList->AddIndex(i);
                // The first plane crossed settles it: one signal and one death per particle and
                // step.
                break;
            }
        }
        old = position;
    }
}

} // namespace selk
