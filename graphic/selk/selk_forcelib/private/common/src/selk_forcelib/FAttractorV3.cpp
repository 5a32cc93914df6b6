/*
 * Implements a point force and its applier. The force's Initialize supplies the node, the
 * applier's Initialize finds the channels, and Apply adds a push or pull along the line to the
 * node.
 */
#include <selk_forcelib/FAttractorV3.h>

#include <selk/ParticleInterfaces.h>

#include <cfloat>

namespace selk_forcelib {

void FAttractorV3::AddParameters(selk::ParameterList& list)
{
    selk::ParameterValidator_F32 range;
    // The lowest finite float is -FLT_MAX; FLT_MIN is a tiny positive number.
    range.m_Min = -FLT_MAX;
    range.m_Max = FLT_MAX;
    list.AddParameter(101, selk::ParameterList::F32, SELK_MEMBER_OFFSET(FAttractorV3, m_AttForce), "m_AttForce",
                      "positive force is attractor, negative force is repulsor", range);
    list.AddParameter(102, selk::ParameterList::F32, SELK_MEMBER_OFFSET(FAttractorV3, m_MinDist), "m_MinDist",
                      "Closest distance possible from the attractor", range);
}

void FAttractorV3::Initialize()
{
    MakeDefaultNode();
    selk::Force::Initialize();
}

void FAttractorV3::OnClone(const selk::Force* source)
{
    selk::Force::OnClone(source);
    // The cast is unchecked, so the source must be an FAttractorV3.
    const auto* attractor = static_cast<const FAttractorV3*>(source);
    m_AttForce = attractor->m_AttForce;
    m_MinDist = attractor->m_MinDist;
}

bool FAAttractorV3::Initialize()
{
    selk::ForceApplier::Initialize();
    m_Position = Find<selk::IPositionV3>();
    m_Accumulator = Find<selk::IAccumulatorV3>();
    // A missing channel does not fail the binding; Apply checks the pointers and does nothing
    // instead.
    return true;
}

void FAAttractorV3::Apply()
{
    const FAttractorV3& attractor = RelatedForce();
    if (!m_Position || !m_Accumulator || !attractor.GetNodeConst())
        return;
    const oxa::Vector3 centre = attractor.GetGlobalPosition();
    const float strength = attractor.m_AttForce;
    const float minDistance = attractor.m_MinDist;
    const selk::ParticleData<oxa::Vector3>& positions = m_Position->GetData();
    const selk::ParticleData<oxa::Vector3>& forces = m_Accumulator->GetData();
    const uint32_t count = selk::detail::CommonCount(positions, forces);
    for (uint32_t i = 0; i < count; ++i) {
        const oxa::Vector3 toCentre = centre - positions[i];
        const float distance = toCentre.GetLength();
        // At the attractor itself there is no direction to pull in.
        if (distance == 0.0f)
            continue;
        const float falloff = distance < minDistance ? minDistance : distance;
        // Dividing by distance normalizes toCentre. With strength 2, minimum 0.5 and distance 0.25
        // the factor is 2 / (0.5 * 0.25) = 16, giving a force of 16 * 0.25 = 4.
        forces[i] += toCentre * (strength / (falloff * distance));
    }
}

} // namespace selk_forcelib
