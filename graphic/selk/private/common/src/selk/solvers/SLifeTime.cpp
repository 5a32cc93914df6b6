/*
 * Counts each particle's age up from 0 and lists it for death once the age reaches the maximum.
 * The stored value is time lived, not time left, which is what a fade by age needs.
 */
#include <selk/SLifeTime.h>

#include "SolverLoops.h"

#include <selk/DeathList.h>
#include <selk/ParticleInterfaces.h>

namespace selk {

bool SLifeTime::Initialize(ParticleSystem* system)
{
    Solver::Initialize(system);
    m_ILifeTime = system->GetInterface<ILifeTime>();
    m_IDeathList = system->GetInterface<IDeathList>();
    return true;
}

void SLifeTime::Shutdown()
{
    Solver::Shutdown();
    m_ILifeTime = nullptr;
    m_IDeathList = nullptr;
}

void SLifeTime::GenerateNewParticles(uint32_t count)
{
    detail::FillElements(m_ILifeTime, detail::NewIndices(*m_System, count), 0.0f);
}

void SLifeTime::GenerateNewParticles(const oxa::List<uint32_t>& indices)
{
    detail::FillElements(m_ILifeTime, indices, 0.0f);
}

void SLifeTime::Solve(float& dt)
{
    if (!m_ILifeTime || !m_IDeathList)
        return;
    // Restarts the list's cursor for this ascending pass, so deaths listed earlier are merged
    // with.
    m_IDeathList->Begin();
    const ParticleData<float>& ages = m_ILifeTime->GetData();
    const uint32_t count = detail::CommonCount(ages);
    for (uint32_t i = 0; i < count; ++i) {
        float& age = ages[i];
        age += dt;
        // An age exactly at the maximum already counts as dead.
        if (age >= m_MaxAge)
            m_IDeathList->AddIndex(i);
    }
}

} // namespace selk
