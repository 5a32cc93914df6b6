#include <selk/Force.h>

#include <selk/ForceApplier.h>
#include <selk/Node.h>
#include <selk/ParticleSystem.h>

#include <base/RefPtr.h>

#include <algorithm>

namespace selk {

Force::~Force()
{
    // Appliers left by a force destroyed without shutting down would stay in
    // their systems' lists pointing at it.
    Force::Shutdown();
}

void Force::OnClone(const Force* source)
{
    m_Started = source->m_Started;
    SetInstanceName(source->GetInstanceNameConst());
}

bool Force::Shutdown()
{
    for (ForceApplier* applier : m_Appliers) {
        applier->Shutdown();
        applier->Destroy();
    }
    m_Appliers.clear();
    m_Started = false;
    return true;
}

void Force::SetNode(Node* node)
{
    const oxa::RefPtr<Node> held(node);
}

bool Force::HasForceApplier(ParticleSystem* system) const
{
    return std::any_of(m_Appliers.begin(), m_Appliers.end(),
                       [system](const ForceApplier* applier) { return applier->GetRelatedPartSys() == system; });
}

bool Force::AttachApplier(ForceApplier* applier, ParticleSystem* system)
{
    if (!applier)
        return false;
    applier->SetRelatedForce(this);
    applier->SetRelatedPartSys(system);
    if (system->IsInitialized() && !applier->Initialize()) {
        applier->Destroy();
        return false;
    }
    m_Appliers.push_back(applier);
    system->AddForceApplier(applier);
    return true;
}

void Force::RemoveFromParticleSystem(ParticleSystem* system)
{
    const auto found = std::find_if(m_Appliers.begin(), m_Appliers.end(), [system](const ForceApplier* applier) {
        return applier->GetRelatedPartSys() == system;
    });
    if (found == m_Appliers.end())
        return;
    ForceApplier* applier = *found;
    m_Appliers.remove(applier);
    applier->Shutdown();
    applier->Destroy();
}

} // namespace selk
