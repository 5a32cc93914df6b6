/*
 * Applies linear drag to a particle system: the force object holds the coefficient, and its
 * applier subtracts coefficient times velocity from the accumulated force of the particles both
 * channels cover. FAFriction::Initialize must have looked up the two channels before Apply can
 * act; if either is missing, Apply leaves the forces alone. The coefficient is read again on each
 * Apply, so a changed value counts from the next call.
 */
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
    if (selk::detail::ArePacked(forces, velocities)) {
        // One run of floats, each component as the vector form computes it,
        // which the compiler vectorises.
        float* const f = selk::detail::Floats(forces);
        const float* const v = selk::detail::Floats(velocities);
        // Widened before the multiplication, so that three floats per particle (30 steps for 10
        // particles) are not counted in 32 bits.
        for (size_t k = 0; k < size_t(count) * 3; ++k)
            f[k] -= friction * v[k];
        return;
    }
    for (uint32_t i = 0; i < count; ++i)
        forces[i] -= friction * velocities[i];
}

} // namespace selk_forcelib
