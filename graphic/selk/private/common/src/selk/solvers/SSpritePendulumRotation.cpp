#include <selk/SSpritePendulumRotation.h>

#include "SolverLoops.h"

#include <selk/ParticleInterfaces.h>

#include <base/MathUtil.h>

#include <cmath>

namespace selk {

namespace {
}

bool SSpritePendulumRotation::Initialize(ParticleSystem* system)
{
    Solver::Initialize(system);
    m_ISpriteRotation = system->GetInterface<ISpriteRotation>();
    m_ISpritePendulumRotation = system->GetInterface<ISpritePendulumRotation>();
    return true;
}

void SSpritePendulumRotation::Shutdown()
{
    Solver::Shutdown();
    m_ISpriteRotation = nullptr;
    m_ISpritePendulumRotation = nullptr;
}

float SSpritePendulumRotation::Angle(const SpritePendulumRotationData& pendulum)
{
    if (!(pendulum.m_CycleTime > 0.0f))
        return 0.0f;
    return std::sin(oxa::MATH_TWO_PI * pendulum.m_Time / pendulum.m_CycleTime) * pendulum.m_Range;
}

template <class Indices>
void SSpritePendulumRotation::Generate(const Indices& indices)
{
    if (!m_ISpriteRotation || !m_ISpritePendulumRotation)
        return;
    const ParticleData<float>& rotations = m_ISpriteRotation->GetData();
    const ParticleData<SpritePendulumRotationData>& pendulums = m_ISpritePendulumRotation->GetData();
    if (!detail::HasStorage(rotations, pendulums))
        return;
    for (const uint32_t i : indices) {
        SpritePendulumRotationData& pendulum = pendulums[i];
        pendulum.m_Range = m_InitialRange.Random();
        pendulum.m_CycleTime = m_InitialCycleTime.Random();
        // A random phase, so that the sprites do not swing in step.
        pendulum.m_Time = Randomizer::ms_rnd.Random() * pendulum.m_CycleTime;
        rotations[i] = Angle(pendulum);
    }
}

void SSpritePendulumRotation::GenerateNewParticles(uint32_t count)
{
    Generate(detail::NewIndices(*m_System, count));
}

void SSpritePendulumRotation::GenerateNewParticles(const oxa::List<uint32_t>& indices)
{
    Generate(indices);
}

void SSpritePendulumRotation::Solve(float& dt)
{
    if (!m_ISpriteRotation || !m_ISpritePendulumRotation)
        return;
    const ParticleData<float>& rotations = m_ISpriteRotation->GetData();
    const ParticleData<SpritePendulumRotationData>& pendulums = m_ISpritePendulumRotation->GetData();
    const uint32_t count = detail::CommonCount(rotations, pendulums);
    for (uint32_t i = 0; i < count; ++i) {
        SpritePendulumRotationData& pendulum = pendulums[i];
        // A period that is not positive could never be reduced: the time is
        // left as it is and the sprite stays at angle 0.
        if (pendulum.m_CycleTime > 0.0f) {
            pendulum.m_Time += dt;
            // A step takes off a period or a few; a period tiny beside the
            // time (or an infinite time) would keep the loop going for ever,
            // so past a few turns the remainder is taken at once.
            for (int turn = 0; turn < 64 && pendulum.m_Time > pendulum.m_CycleTime; ++turn)
                pendulum.m_Time -= pendulum.m_CycleTime;
            if (pendulum.m_Time > pendulum.m_CycleTime)
                pendulum.m_Time = std::fmod(pendulum.m_Time, pendulum.m_CycleTime);
        }
        rotations[i] = Angle(pendulum);
    }
}

} // namespace selk
