/*
 * Pushes particles straight away from a segment that starts at the force's node and runs along the
 * node's Y axis. The applier projects each particle onto the segment, drops those beyond its ends
 * or too far from the axis, and adds a push that weakens with distance.
 */
#include <selk_forcelib/FRayRepulsor.h>

#include <selk/ParticleInterfaces.h>

#include <cmath>

namespace selk_forcelib {

void FRayRepulsor::Initialize()
{
    selk::Force::Initialize();
    m_Strength = 0.0f;
    m_Radius = 0.0f;
    m_MaxDistance = 0.0f;
}

void FRayRepulsor::OnClone(const selk::Force* source)
{
    selk::Force::OnClone(source);
    const auto* repulsor = static_cast<const FRayRepulsor*>(source);
    m_Strength = repulsor->m_Strength;
    m_Radius = repulsor->m_Radius;
    m_MaxDistance = repulsor->m_MaxDistance;
}

bool FARayRepulsor::Initialize()
{
    selk::ForceApplier::Initialize();
    m_Accumulator = Find<selk::IAccumulatorV3>();
    m_Position = Find<selk::IPositionV3>();
    return true;
}

void FARayRepulsor::Apply()
{
    const FRayRepulsor& repulsor = RelatedForce();
    if (!m_Accumulator || !m_Position || !repulsor.GetNodeConst())
        return;
    oxa::Matrix44 frame;
    repulsor.GetGlobalMatrix(frame);
    const oxa::Vector3 origin(frame.m[3], frame.m[7], frame.m[11]);
    oxa::Vector3 ray(frame.m[1], frame.m[5], frame.m[9]);
    // Dividing by the length removes any scale in the node's axis, so the segment is as long as
    // the maximum distance says. At the default of 0 the ray is zero, and no particle passes the
    // range test.
    ray *= repulsor.GetMaxDistance() / ray.GetLength();
    const float lengthSquared = ray.GetSquareLength();
    const float radius = repulsor.GetRadius();
    const float strength = repulsor.GetStrength();
    const selk::ParticleData<oxa::Vector3>& positions = m_Position->GetData();
    const selk::ParticleData<oxa::Vector3>& forces = m_Accumulator->GetData();
    const uint32_t count = selk::detail::CommonCount(positions, forces);
    for (uint32_t i = 0; i < count; ++i) {
        const oxa::Vector3 offset = positions[i] - origin;
        // The ray is not a unit vector, so the range ends at its squared length: 5 units along a
        // ray of 10 gives 50 out of 100.
        const float along = offset.Dot(ray);
        if (!(along > 0.0f && along < lengthSquared))
            continue;
        const oxa::Vector3 away = offset - (along / lengthSquared) * ray;
        const float distance = away.GetLength();
        // Tuned data compares the distance with the squared radius and fades
        // by its square root; on the axis there is no direction to push in.
        if (distance == 0.0f || !(distance < radius * radius))
            continue;
        // Dividing by the distance makes the direction a unit vector. With strength 1, radius 2
        // and distance 1 the push is 1 - 1/2 = 0.5.
        forces[i] += away * (strength * (1.0f - std::sqrt(distance) / radius) / distance);
    }
}

} // namespace selk_forcelib
