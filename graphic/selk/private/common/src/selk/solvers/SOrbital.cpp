#include <selk/SOrbital.h>

#include "SolverLoops.h"

#include <selk/ParticleInterfaces.h>

#include <base/MathUtil.h>
#include <base/Quaternion.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace selk {

namespace {

// Three uniform components in [−1, 1), made unit (the Z axis in the
// practically impossible case of three zeros).
oxa::Vector3 RandomDirection()
{
    oxa::Vector3 direction;
    direction.x = 2.0f * Randomizer::ms_rnd.Random() - 1.0f;
    direction.y = 2.0f * Randomizer::ms_rnd.Random() - 1.0f;
    direction.z = 2.0f * Randomizer::ms_rnd.Random() - 1.0f;
    const float length = direction.GetLength();
    return length > 0.0f ? direction / length : oxa::Vector3::BaseK;
}

// `v` turned right-handed by `angle` about the unit axis `axis`.
oxa::Vector3 Rotated(const oxa::Vector3& v, const oxa::Vector3& axis, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return v * c + oxa::CrossProduct(axis, v) * s + axis * (axis.Dot(v) * (1.0f - c));
}

// The rotation that turns +Y along the horizontal part of `velocity`.
oxa::Quaternion AlongHorizontalMotion(const oxa::Vector3& velocity)
{
    if (std::fabs(velocity.x) <= 0.00001f && std::fabs(velocity.y) <= 0.00001f)
        return oxa::Quaternion::Identity;
    oxa::Vector3 direction(velocity.x, velocity.y, 0.0f);
    direction /= direction.GetLength();
    const float cosine = direction.Dot(oxa::Vector3::BaseJ);
    const float angle = cosine >= 1.0f ? 0.0f : cosine <= -1.0f ? oxa::MATH_PI : std::acos(cosine);
    const oxa::Vector3 axis = oxa::CrossProduct(oxa::Vector3::BaseJ, direction);
    const float length = axis.GetLength();
    // Motion along the Y axis itself leaves no axis to turn about: along +Y
    // nothing turns, along −Y a half turn about Z does.
    if (length == 0.0f)
        return cosine > 0.0f ? oxa::Quaternion::Identity : oxa::Quaternion(0.0f, 0.0f, 1.0f, 0.0f);
    const oxa::Vector3 part = axis * (std::sin(angle * 0.5f) / length);
    return oxa::Quaternion(part.x, part.y, part.z, std::cos(angle * 0.5f));
}

} // namespace

void SOrbital::SetNbrOfOrbitalForces(uint32_t n)
{
    m_NbrOfOrbitalForces = n;
    m_EnabledOrbitalForces.clear();
    for (uint32_t index = 0; index < n; ++index)
        m_EnabledOrbitalForces.push_back(index);
    m_NbrOfEnabledForces = n;
}

void SOrbital::EnableOrbitalForce(uint32_t index, bool enable)
{
    const auto at = std::lower_bound(m_EnabledOrbitalForces.begin(), m_EnabledOrbitalForces.end(), index);
    const bool enabled = at != m_EnabledOrbitalForces.end() && *at == index;
    if (enable && !enabled) {
        m_EnabledOrbitalForces.insert(at, index);
        ++m_NbrOfEnabledForces;
    } else if (!enable && enabled && m_EnabledOrbitalForces.size() > 1) {
        m_EnabledOrbitalForces.erase(at);
        --m_NbrOfEnabledForces;
    }
}

bool SOrbital::IsOrbitalForceEnable(uint32_t index) const
{
    return std::binary_search(m_EnabledOrbitalForces.begin(), m_EnabledOrbitalForces.end(), index);
}

bool SOrbital::Initialize(ParticleSystem* system)
{
    Solver::Initialize(system);
    m_IOrbitalData = system->GetInterface<IOrbitalData>();
    m_IOrientation = m_Orient ? system->GetInterface<IOrientationQuat>() : nullptr;
    m_IVelocity = m_Orient ? system->GetInterface<IVelocityV3>() : nullptr;
    m_NewGoalTimer = m_NewGoalInterval;
    return true;
}

void SOrbital::Shutdown()
{
    m_IOrbitalData = nullptr;
    m_IOrientation = nullptr;
    m_IVelocity = nullptr;
    Solver::Shutdown();
}

template <class Indices>
void SOrbital::Generate(const Indices& indices)
{
    if (!m_IOrbitalData)
        return;
    const ParticleData<OrbitalData>& orbits = m_IOrbitalData->GetData();
    if (!detail::HasStorage(orbits))
        return;
    for (const uint32_t i : indices) {
        OrbitalData& orbit = orbits[i];
        orbit.m_Speed = m_SpeedRange.Random();
        orbit.m_Radius = m_RadiusRange.Random();
        orbit.m_Axis = m_IsRotationAxisFixed ? m_RotationAxis : RandomDirection();
        // Among all orbital forces, enabled or not.
        orbit.m_ForceID = static_cast<uint8_t>(Randomizer::Pick(m_NbrOfOrbitalForces));
        if (m_ChangeOrbitalForces)
            orbit.m_OrbitChangeTime = m_ChangeOfOrbitTime.Random();
    }
}

void SOrbital::GenerateNewParticles(uint32_t count)
{
    Generate(detail::NewIndices(*m_System, count));
}

void SOrbital::GenerateNewParticles(const oxa::List<uint32_t>& indices)
{
    Generate(indices);
}

uint8_t SOrbital::NextForce(uint8_t current) const
{
    const auto count = static_cast<uint32_t>(m_EnabledOrbitalForces.size());
    if (count == 1)
        return static_cast<uint8_t>(m_EnabledOrbitalForces.front());
    // The entries are distinct, so a draw other than the current one comes.
    for (;;) {
        const uint32_t k = Randomizer::Random(0u, count);
        const auto next = static_cast<uint8_t>(*std::next(m_EnabledOrbitalForces.begin(), k));
        if (next != current)
            return next;
    }
}

void SOrbital::Solve(float& dt)
{
    if (!m_IOrbitalData)
        return;
    m_NewGoalTimer -= dt;
    bool newGoal = false;
    if (m_NewGoalTimer < 0.0f) {
        newGoal = !m_IsRotationAxisFixed;
        m_NewGoalTimer = m_NewGoalInterval;
    }
    const bool changeForces = m_ChangeOrbitalForces && m_NbrOfOrbitalForces > 1 && !m_EnabledOrbitalForces.empty();
    const ParticleData<OrbitalData>& orbits = m_IOrbitalData->GetData();
    const uint32_t count = detail::CommonCount(orbits);
    if (newGoal || changeForces) {
        for (uint32_t i = 0; i < count; ++i) {
            OrbitalData& orbit = orbits[i];
            if (newGoal) {
                orbit.m_Speed = m_SpeedRange.Random();
                orbit.m_Radius = m_RadiusRange.Random();
                const oxa::Vector3 goal = RandomDirection();
                oxa::Vector3 tilt = oxa::CrossProduct(orbit.m_Axis, goal);
                const float length = tilt.GetLength();
                // A goal along the axis itself gives no direction to tilt in.
                if (length > 0.0f) {
                    tilt /= length;
                    const oxa::Vector3 axis = Rotated(orbit.m_Axis, tilt, m_NewGoalAxisAdjust);
                    const float axisLength = axis.GetLength();
                    if (axisLength > 0.0f)
                        orbit.m_Axis = axis / axisLength;
                }
            }
            if (changeForces) {
                orbit.m_OrbitChangeTime -= dt;
                if (orbit.m_OrbitChangeTime < 0.0f) {
                    orbit.m_OrbitChangeTime = m_ChangeOfOrbitTime.Random();
                    orbit.m_ForceID = NextForce(orbit.m_ForceID);
                }
            }
        }
    }
    if (m_Orient && m_IOrientation && m_IVelocity) {
        const ParticleData<oxa::Quaternion>& orientations = m_IOrientation->GetData();
        const ParticleData<oxa::Vector3>& velocities = m_IVelocity->GetData();
        const uint32_t oriented = detail::CommonCount(orbits, orientations, velocities);
        for (uint32_t i = 0; i < oriented; ++i)
            orientations[i] = AlongHorizontalMotion(velocities[i]);
    }
}

} // namespace selk
