#include <selk_forcelib/FFriction.h>

#include <selk/ParticleInterfaces.h>

#include <cstddef>

namespace selk_forcelib {

void FFriction::Initialize()
{
    selk::Force::Initialize();
    m_Friction = 0.0f;
}

void FFriction::OnClone(const selk::Force* source)
{
    selk::Force::OnClone(source);
    m_Friction = static_cast<const FFriction*>(source)->m_Friction;
}

bool FAFriction::Initialize()
{
    selk::ForceApplier::Initialize();
    m_Accumulator = Find<selk::IAccumulatorV3>();
    m_Velocity = Find<selk::IVelocityV3>();
    return true;
}

void FAFriction::Apply()
{
    if (!m_Accumulator || !m_Velocity)
        return;
    const float friction = RelatedForce().m_Friction;
    const selk::ParticleData<oxa::Vector3>& forces = m_Accumulator->GetData();
    const selk::ParticleData<oxa::Vector3>& velocities = m_Velocity->GetData();
    const uint32_t count = selk::detail::CommonCount(forces, velocities);
    if (count == 0)
        return;
    if (forces.m_Stride == sizeof(oxa::Vector3) && velocities.m_Stride == sizeof(oxa::Vector3)) {
        // Packed storage: one run of floats, each component as the vector
        // form computes it, which the compiler vectorises.
        float* const f = &forces.m_Data->x;
        const float* const v = &velocities.m_Data->x;
        for (size_t k = 0; k < size_t(count) * 3; ++k)
            f[k] -= friction * v[k];
        return;
    }
    for (uint32_t i = 0; i < count; ++i)
        forces[i] -= friction * velocities[i];
}

} // namespace selk_forcelib
