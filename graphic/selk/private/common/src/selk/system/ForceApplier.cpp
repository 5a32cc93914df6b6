#include <selk/ForceApplier.h>

#include <selk/ParticleSystem.h>

namespace selk {

void ForceApplier::Shutdown()
{
    if (m_RelatedPartSys)
        m_RelatedPartSys->RemoveForceApplier(this);
    m_RelatedPartSys = nullptr;
    m_RelatedForce = nullptr;
}

} // namespace selk
