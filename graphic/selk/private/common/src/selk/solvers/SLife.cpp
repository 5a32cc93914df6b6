#include <selk/SLife.h>

#include "SolverLoops.h"

#include <selk/DeathList.h>
#include <selk/ParticleInterfaces.h>

namespace selk {

void SLife::SetLifeStagesTime(const VariableData<float>& growthTime, const VariableData<float>& lifeTime,
                              const VariableData<float>& dyingTime)
{
    m_GrowthTime = growthTime;
    m_LifeTime = lifeTime;
    m_DyingTime = dyingTime;
}

bool SLife::Initialize(ParticleSystem* system)
{
    Solver::Initialize(system);
    m_ILifeTime = system->GetInterface<ILifeTime>();
    m_IDeathList = system->GetInterface<IDeathList>();
    m_ILifeStages = m_HasStages ? system->GetInterface<ILifeStages>() : nullptr;
    return true;
}

void SLife::Shutdown()
{
    m_ILifeStages = nullptr;
    m_ILifeTime = nullptr;
    m_IDeathList = nullptr;
    Solver::Shutdown();
}

LifeStage SLife::GetLifeStage(uint32_t index)
{
    if (!m_ILifeStages)
        return Death;
    const ParticleData<uint8_t>& stages = m_ILifeStages->GetData();
    return index < detail::CommonCount(stages) ? static_cast<LifeStage>(stages[index]) : Death;
}

template <class Indices>
void SLife::Generate(const Indices& indices)
{
    if (!m_ILifeTime)
        return;
    const ParticleData<float>& remaining = m_ILifeTime->GetData();
    if (!detail::HasStorage(remaining))
        return;
    // All the draws first, then the stages with their signals.
    for (const uint32_t i : indices)
        remaining[i] = m_GrowthTime.Random();
    if (!m_HasStages || !m_ILifeStages)
        return;
    const ParticleData<uint8_t>& stages = m_ILifeStages->GetData();
    if (!detail::HasStorage(stages))
        return;
    for (const uint32_t i : indices) {
        stages[i] = Birth;
        m_SignalBirth.Emit(i);
    }
}

void SLife::GenerateNewParticles(uint32_t count)
{
    Generate(detail::NewIndices(*m_System, count));
}

void SLife::GenerateNewParticles(const oxa::List<uint32_t>& indices)
{
    Generate(indices);
}

void SLife::Solve(float& dt)
{
    if (m_HasStages)
        SolveStages(dt);
    else
        SolveLife(dt);
}

// Both passes walk the particles in ascending order and start the death
// list's cursor over, so that deaths listed by an earlier solver of the frame
// are merged with rather than listed twice.
bool SLife::SolveLife(float dt)
{
    if (!m_ILifeTime || !m_IDeathList)
        return true;
    m_IDeathList->Begin();
    const ParticleData<float>& remaining = m_ILifeTime->GetData();
    const uint32_t count = detail::CommonCount(remaining);
    for (uint32_t i = 0; i < count; ++i) {
        remaining[i] -= dt;
        if (remaining[i] < 0.0f)
            m_IDeathList->AddIndex(i);
    }
    return true;
}

bool SLife::SolveStages(float dt)
{
    if (!m_ILifeTime || !m_IDeathList || !m_ILifeStages)
        return true;
    m_IDeathList->Begin();
    // Copies of the views: the byte stores into the stages could otherwise
    // change them, and they would be read again for every particle.
    const ParticleData<float> remaining = m_ILifeTime->GetData();
    const ParticleData<uint8_t> stages = m_ILifeStages->GetData();
    const uint32_t count = detail::CommonCount(stages, remaining);
    for (uint32_t i = 0; i < count; ++i) {
        float& left = remaining[i];
        uint8_t& stage = stages[i];
        left -= dt;
        // A time left below 0 is not carried over: each stage starts with a
        // full draw of its own.
        switch (stage) {
        case Birth:
            stage = Growth;
            [[fallthrough]];
        case Growth:
            if (left < 0.0f) {
                m_SignalEndOfGrowth.Emit(i);
                stage = Life;
                left = m_LifeTime.Random();
            }
            break;
        case Life:
            if (left < 0.0f) {
                stage = Kill;
                left = m_DyingTime.Random();
            }
            break;
        case Kill:
            stage = Dying;
            [[fallthrough]];
        case Dying:
            if (left < 0.0f) {
                stage = Death;
                m_IDeathList->AddIndex(i);
            }
            break;
        default:
            break;
        }
    }
    return true;
}

} // namespace selk
