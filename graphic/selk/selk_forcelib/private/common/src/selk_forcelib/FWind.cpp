/*
 * Blows particles along the Y axis of the force's node, at full force in the node's origin and
 * fading linearly to nothing at the radius. The applier needs the accumulator and position
 * channels from its Initialize, and a node; lacking one of them, Apply adds nothing.
 */
#include <selk_forcelib/FWind.h>

#include <selk/ParticleInterfaces.h>

#include <cmath>

namespace selk_forcelib {

void FWind::Initialize()
{
    selk::Force::Initialize();
    m_MaxForce = 0.0f;
    m_Radius = 1.0f;
}

void FWind::OnClone(const selk::Force* source)
{
    selk::Force::OnClone(source);
    const auto* wind = static_cast<const FWind*>(source);
    m_MaxForce = wind->m_MaxForce;
    m_Radius = wind->m_Radius;
}

bool FAWind::Initialize()
{
    selk::ForceApplier::Initialize();
    m_Accumulator = Find<selk::IAccumulatorV3>();
    m_Position = Find<selk::IPositionV3>();
    return true;
}

void FAWind::Apply()
{
    const FWind& wind = RelatedForce();
    if (!m_Accumulator || !m_Position || !wind.GetNodeConst())
        return;
    oxa::Matrix44 frame;
    wind.GetGlobalMatrix(frame);
    const oxa::Vector3 origin(frame.m[3], frame.m[7], frame.m[11]);
    // The axis is not normalised, so a Y column of length 2 doubles the wind.
    const oxa::Vector3 blow = wind.GetMaxForce() * oxa::Vector3(frame.m[1], frame.m[5], frame.m[9]);
    const float radius = wind.GetRadius();
    const float radiusSquared = radius * radius;
    const selk::ParticleData<oxa::Vector3>& positions = m_Position->GetData();
    const selk::ParticleData<oxa::Vector3>& forces = m_Accumulator->GetData();
    const uint32_t count = selk::detail::CommonCount(positions, forces);
    for (uint32_t i = 0; i < count; ++i) {
        const float distanceSquared = oxa::GetSquareDistance(origin, positions[i]);
        // Comparing squares spares distant particles the root, and the strict test keeps a radius
        // of 0 from reaching the division. Force 3, radius 2 and distance 1 give 3 * (1 - 1/2) =
        // 1.5.
        if (distanceSquared < radiusSquared)
            forces[i] += blow * (1.0f - std::sqrt(distanceSquared) / radius);
    }
}

} // namespace selk_forcelib
